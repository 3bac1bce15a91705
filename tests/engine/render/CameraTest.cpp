#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Display.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

class CameraTest : public test::EngineFixture {
protected:
    CameraTest() { Display::SetSize(1280, 720); }
    ~CameraTest() override { Display::SetSize(1280, 720); }

    Camera& MakeCamera(const Vector3& pos, const Vector3& euler, const char* name = "cam") {
        SceneObject& o = Make(name);
        o.GetTransform().SetPosition(pos);
        o.GetTransform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }
};

struct Pose {
    Vector3 position;
    Vector3 euler;
};

const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{10, 2, -5}, {0, 90, 0}},
    {{-3, 40, 7}, {35, 200, 0}},
    {{1, 1, 1}, {-60, 45, 10}},
};

TEST_F(CameraTest, CentreRayLeavesTheNearPlaneAlongForward) {
    for (const Pose& pose : kPoses) {
        Camera& cam = MakeCamera(pose.position, pose.euler);
        const Vector3 forward = cam.GetTransform().Forward();
        const Ray ray = cam.ViewportPointToRay({0.5f, 0.5f, 0});
        EXPECT_TRUE(Approximately(ray.direction, forward, 1e-5f))
            << pose.euler.x << " " << pose.euler.y << " " << pose.euler.z;
        EXPECT_TRUE(Approximately(ray.origin, pose.position + forward * cam.NearClipPlane(), 1e-4f));
        // The same ray through the screen centre in pixels.
        const Ray screenRay = cam.ScreenPointToRay({640, 360, 0});
        EXPECT_TRUE(Approximately(screenRay.direction, forward, 1e-5f));
    }
}

TEST_F(CameraTest, PointStraightAheadIsTheScreenCentre) {
    for (const Pose& pose : kPoses) {
        Camera& cam = MakeCamera(pose.position, pose.euler);
        const Vector3 ahead = pose.position + cam.GetTransform().Forward() * 25.0f;
        const Vector3 screen = cam.WorldToScreenPoint(ahead);
        EXPECT_NEAR(screen.x, 640, 1e-2f);
        EXPECT_NEAR(screen.y, 360, 1e-2f);
        EXPECT_NEAR(screen.z, 25, 1e-3f);
    }
}

TEST_F(CameraTest, ViewportMappingAgreesWithTheProjectionMatrix) {
    // The drawing code uses the matrices, the game uses the point conversions: they must
    // put a point in the same place, edges included.
    Camera& cam = MakeCamera({3, 4, 5}, {20, 30, 0});
    cam.SetFieldOfView(75);
    const Matrix4x4 viewProj = cam.ProjectionMatrix() * cam.WorldToCameraMatrix();
    const Vector3 viewports[] = {{0, 0, 2}, {1, 1, 10}, {0.25f, 0.8f, 50}, {0.5f, 0.5f, 0.5f}};
    for (const Vector3& vp : viewports) {
        const Vector3 world = cam.ViewportToWorldPoint(vp);
        const Vector4 clip = viewProj * Vector4{world.x, world.y, world.z, 1};
        EXPECT_NEAR(clip.x / clip.w, vp.x * 2 - 1, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w, vp.y * 2 - 1, 1e-4f);
        const Vector3 back = cam.WorldToViewportPoint(world);
        EXPECT_TRUE(Approximately(back, vp, 1e-4f));
        // The ray through that viewport point passes through the world point.
        const Ray ray = cam.ViewportPointToRay(vp);
        const Vector3 toPoint = (world - ray.origin).Normalized();
        if (vp.z > cam.NearClipPlane() + 0.1f) {
            EXPECT_TRUE(Approximately(toPoint, ray.direction, 1e-4f));
        }
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessFixed) {
    Camera& cam = MakeCamera({}, {});
    EXPECT_NEAR(cam.Aspect(), 1280.0f / 720.0f, 1e-6f);
    Display::SetSize(800, 800);
    EXPECT_NEAR(cam.Aspect(), 1.0f, 1e-6f);
    cam.SetAspect(2);
    EXPECT_NEAR(cam.Aspect(), 2.0f, 1e-6f);
    // A half-screen viewport halves the width.
    cam.SetAspect(0);
    cam.SetViewportRect({0.5f, 0, 0.5f, 1});
    EXPECT_NEAR(cam.Aspect(), 0.5f, 1e-6f);
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 0, 10}).x, 600, 1e-2f);
}

TEST_F(CameraTest, ClipPlanesStayOrderedAndFieldOfViewBounded) {
    Camera& cam = MakeCamera({}, {});
    cam.SetFarClipPlane(0.1f);
    EXPECT_GT(cam.FarClipPlane(), cam.NearClipPlane());
    cam.SetNearClipPlane(5000);
    EXPECT_GT(cam.FarClipPlane(), cam.NearClipPlane());
    cam.SetFieldOfView(std::nanf(""));
    EXPECT_FLOAT_EQ(cam.FieldOfView(), 60);
    cam.SetFieldOfView(400);
    EXPECT_LT(cam.FieldOfView(), 180);
}

TEST_F(CameraTest, MainPrefersTheEnabledTaggedCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera({}, {}, "first");
    EXPECT_EQ(Camera::Main(), &first);
    Camera& tagged = MakeCamera({}, {}, "tagged");
    tagged.GameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
    tagged.SetEnabled(true);
    tagged.GameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
}

TEST_F(CameraTest, AllCamerasDrawInDepthOrder) {
    Camera& held = MakeCamera({}, {}, "held");
    held.SetDepth(1);
    Camera& world = MakeCamera({}, {}, "world");
    world.SetDepth(-1);
    Camera& off = MakeCamera({}, {}, "off");
    off.SetEnabled(false);
    const std::vector<Camera*> all = Camera::AllCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &world);
    EXPECT_EQ(all[1], &held);
}

}  // namespace
}  // namespace cw
