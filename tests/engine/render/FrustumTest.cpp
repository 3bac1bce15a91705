#include <gtest/gtest.h>

#include "engine/core/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

class FrustumTest : public test::EngineFixture {
protected:
    FrustumTest() { Display::SetSize(1280, 720); }

    Camera& MakeCamera(const Vector3& pos, const Vector3& euler) {
        SceneObject& o = Make("cam");
        o.GetTransform().SetPosition(pos);
        o.GetTransform().SetEulerAngles(euler);
        Camera& cam = o.AddComponent<Camera>();
        cam.SetFarClipPlane(500);
        return cam;
    }
};

// A small box placed at a viewport point (x, y as fractions, z metres ahead) is kept
// exactly when that point is inside the view, whichever way the camera looks.
TEST_F(FrustumTest, SmallBoxesAreKeptExactlyWhenTheirPointIsInView) {
    struct Case {
        Vector3 viewport;
        bool visible;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 20}, true},   {{0.02f, 0.97f, 5}, true},   {{0.98f, 0.03f, 400}, true},
        {{1.2f, 0.5f, 20}, false},  {{-0.3f, 0.5f, 20}, false},  {{0.5f, 1.25f, 20}, false},
        {{0.5f, -0.2f, 20}, false}, {{0.5f, 0.5f, 0.1f}, false}, {{0.5f, 0.5f, 520}, false},
        {{0.5f, 0.5f, -10}, false},
    };
    const Vector3 poses[][2] = {
        {{0, 0, 0}, {0, 0, 0}}, {{10, 2, -5}, {0, 90, 0}}, {{-3, 40, 7}, {35, 200, 0}}};
    for (const auto& pose : poses) {
        Camera& cam = MakeCamera(pose[0], pose[1]);
        const Frustum frustum = Frustum::Of(cam);
        for (const Case& c : cases) {
            const Vector3 at = cam.ViewportToWorldPoint(c.viewport);
            EXPECT_EQ(frustum.Intersects(Bounds{at, {0.02f, 0.02f, 0.02f}}), c.visible)
                << c.viewport.x << " " << c.viewport.y << " " << c.viewport.z;
        }
    }
}

TEST_F(FrustumTest, BoxesReachingIntoTheViewAreKept) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    const Frustum frustum = Frustum::Of(cam);
    // The camera stands inside this box; the view pokes into it from behind.
    EXPECT_TRUE(frustum.Intersects(Bounds{{0, 0, 0}, {50, 50, 50}}));
    // Centre far off to the left, but wide enough to reach the middle of the view.
    EXPECT_TRUE(frustum.Intersects(Bounds{{-60, 0, 20}, {60, 1, 1}}));
    // Centre behind the camera, long enough to reach in front of the near plane.
    EXPECT_TRUE(frustum.Intersects(Bounds{{0, 0, -10}, {1, 1, 12}}));
    // The same boxes moved clear of the view are dropped.
    EXPECT_FALSE(frustum.Intersects(Bounds{{-90, 0, 20}, {60, 1, 1}}));
    EXPECT_FALSE(frustum.Intersects(Bounds{{0, 0, -14}, {1, 1, 12}}));
}

TEST_F(FrustumTest, PlanesPointInwardsAndAreNormalised) {
    Camera& cam = MakeCamera({5, 1, 2}, {10, 30, 0});
    const Frustum frustum = Frustum::Of(cam);
    const Vector3 inside = cam.ViewportToWorldPoint({0.5f, 0.5f, 10});
    for (const Vector4& p : frustum.planes) {
        EXPECT_NEAR(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f, 1e-4f);
        EXPECT_GT(p.x * inside.x + p.y * inside.y + p.z * inside.z + p.w, 0.0f);
    }
}

}  // namespace
}  // namespace cw
