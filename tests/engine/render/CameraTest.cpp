/*
 * Checks a Camera's conversions between world, viewport and screen, its limits on aspect, clip
 * planes and field of view, and then the static look-ups Main and AllCameras. The conversion tests
 * place cameras in several poses and compare the results with the object's forward vector and with
 * the matrices used for drawing. The look-up tests go from small hand-made cases to a long random
 * sequence, where a slow walk over the objects serves as the reference after each change. Pixel
 * values rest on a 1280 by 720 display, which the fixture sets before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Random.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

class CameraTest : public test::EngineFixture {
protected:
    CameraTest() { Display::SetSize(1280, 720); }
    // The display size is static and outlives the fixture, so a test that changes it, as the
    // aspect test does with 800 by 800, must not pass that size on to the next one.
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

// From no rotation, through a plain quarter turn, to pitch with yaw and finally pitch, yaw and
// roll together, so an error in the order of rotations cannot hide behind a single axis.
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
        // The ray starts on the near plane, not at the camera's position, so its origin lies
        // NearClipPlane() further along forward.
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
        // The z of a screen point is the distance ahead of the camera in world units, here the 25
        // put in above, and not a depth scaled to 0..1.
        EXPECT_NEAR(screen.z, 25, 1e-3f);
    }
}

TEST_F(CameraTest, ViewportMappingAgreesWithTheProjectionMatrix) {
    // The drawing code uses the matrices, the game uses the point conversions: they must
    // put a point in the same place, edges included.
    Camera& cam = MakeCamera({3, 4, 5}, {20, 30, 0});
    cam.SetFieldOfView(75);
    // Matrices apply to column vectors from right to left: world to camera first, then the
    // projection.
    const Matrix4x4 viewProj = cam.ProjectionMatrix() * cam.WorldToCameraMatrix();
    const Vector3 viewports[] = {{0, 0, 2}, {1, 1, 10}, {0.25f, 0.8f, 50}, {0.5f, 0.5f, 0.5f}};
    for (const Vector3& vp : viewports) {
        const Vector3 world = cam.ViewportToWorldPoint(vp);
        const Vector4 clip = viewProj * Vector4{world.x, world.y, world.z, 1};
        // Viewport coordinates run 0..1 and clip coordinates after the division by w run -1..1, so
        // x = 0.25 must give -0.5 and y = 0.8 must give 0.6.
        EXPECT_NEAR(clip.x / clip.w, vp.x * 2 - 1, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w, vp.y * 2 - 1, 1e-4f);
        const Vector3 back = cam.WorldToViewportPoint(world);
        EXPECT_TRUE(Approximately(back, vp, 1e-4f));
        // The ray through that viewport point passes through the world point.
        const Ray ray = cam.ViewportPointToRay(vp);
        const Vector3 toPoint = (world - ray.origin).Normalized();
        // A point close to the near plane almost coincides with the ray's origin. The direction
        // between the two would then be mostly rounding error, so such points skip this check.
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
    // An aspect of 0 has just handed the value back to the display, still 800 by 800. The right
    // half is 400 wide and 800 high, which gives 0.5.
    cam.SetViewportRect({0.5f, 0, 0.5f, 1});
    EXPECT_NEAR(cam.Aspect(), 0.5f, 1e-6f);
    // Screen points count from the display's edge, not the viewport's: the viewport starts at 400
    // and its middle is 200 further, so a point straight ahead lands at x = 600.
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 0, 10}).x, 600, 1e-2f);
}

TEST_F(CameraTest, ClipPlanesStayOrderedAndFieldOfViewBounded) {
    Camera& cam = MakeCamera({}, {});
    cam.SetFarClipPlane(0.1f);
    EXPECT_GT(cam.FarClipPlane(), cam.NearClipPlane());
    // Moving the near plane out past the far one must keep the order too, whichever of the two
    // setters is called last.
    cam.SetNearClipPlane(5000);
    EXPECT_GT(cam.FarClipPlane(), cam.NearClipPlane());
    // NaN passes ordinary range comparisons unnoticed, so it needs its own check; the field of
    // view must still read 60 afterwards.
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
    // The component is enabled again first, so that only the inactive object can explain why the
    // tagged camera loses.
    tagged.SetEnabled(true);
    tagged.GameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
}

TEST_F(CameraTest, AllCamerasDrawInDepthOrder) {
    // Created in the opposite order to their depths, so creation order alone would give the wrong
    // answer.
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

// The answers as a walk over every object of the scenes gives them (what Main and
// AllCameras did before they kept their cameras): the reference for the cases below.
Camera* WalkedMain(Engine& engine) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    engine.ForEachLiveObject([&](SceneObject& o) {
        // Returning leaves just this callback, not the walk, so once a tagged camera is found the
        // remaining visits do nothing.
        if (tagged || !o.ActiveInHierarchy()) return;
        for (Camera* c : o.GetComponents<Camera>()) {
            if (!c->Enabled()) continue;
            // The first enabled camera met is the fallback; the walk goes on because a tagged one
            // may still follow.
            if (!first) first = c;
            if (o.CompareTag("MainCamera")) {
                tagged = c;
                return;
            }
        }
    });
    return tagged ? tagged : first;
}

std::vector<Camera*> WalkedAllCameras(Engine& engine) {
    std::vector<Camera*> out;
    // The search leaves out inactive objects by default but not disabled components, hence the
    // extra check.
    for (Camera* c : engine.FindObjectsOfType<Camera>())
        if (c->Enabled()) out.push_back(c);
    // The sort is stable, so cameras of equal depth stay in the order the search found them, and
    // the comparison below demands that same order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return out;
}

// Random changes of everything the answers depend on (enabled, active, tags, parents,
// sibling order, scenes, depth, cameras added and destroyed, two on one object), compared
// with the walk after each one.
TEST_F(CameraTest, MainAndAllCamerasAnswerAsAWalkOfEveryObjectWould) {
    // A fixed seed repeats the same sequence on each run, so the step number in a failure message
    // can be reached again.
    Random::InitState(2027);
    Scene& second = engine->CreateScene("second");
    // Handles rather than pointers, because the loop destroys objects: a handle then reads as
    // empty and the lambdas below return null.
    std::vector<Handle<SceneObject>> objects;
    for (int i = 0; i < 14; ++i) {
        Scene& in = i % 3 == 2 ? second : *scene;
        SceneObject& o = in.CreateObject("o" + std::to_string(i));
        // Taking away 6 leaves i % 3 unchanged, so parent and child start in the same scene. The
        // result is chains three deep, such as 0, 6, 12.
        if (i >= 6 && objects[static_cast<size_t>(i - 6)])
            o.GetTransform().SetParent(&objects[static_cast<size_t>(i - 6)]->GetTransform());
        if (i % 2 == 0) o.AddComponent<Camera>();
        if (i == 4) o.AddComponent<Camera>();  // two on one object
        objects.emplace_back(&o);
    }
    engine->DontDestroyOnLoad(*objects[1]);
    auto anyObject = [&]() -> SceneObject* {
        // The upper bound of Range must be exclusive here, as the result is used directly as an
        // index.
        return objects[static_cast<size_t>(Random::Range(0, static_cast<int>(objects.size())))].Get();
    };
    auto anyCamera = [&]() -> Camera* {
        SceneObject* o = anyObject();
        if (!o) return nullptr;
        std::vector<Camera*> cams = o->GetComponents<Camera>();
        return cams.empty() ? nullptr
                            : cams[static_cast<size_t>(Random::Range(0, static_cast<int>(cams.size())))];
    };

    int compared = 0, withCamera = 0, tagged = 0;
    for (int step = 0; step < 1500; ++step) {
        // Values 0 to 7 pick a change and 8 and 9 fall to the default, so about one step in five
        // runs a frame.
        const int what = Random::Range(0, 10);
        SceneObject* o = anyObject();
        // Drawn separately from o, so the camera usually sits on a different object.
        Camera* c = anyCamera();
        switch (what) {
            case 0:
                if (c) c->SetEnabled(!c->Enabled());
                break;
            case 1:
                if (o) o->SetActive(!o->ActiveSelf());
                break;
            case 2:
                // About one time in three the object gets the tag, so several tagged objects can
                // compete and the first in walk order has to win.
                if (o) o->SetTag(Random::Range(0, 3) == 0 ? "MainCamera" : "Untagged");
                break;
            case 3:
                // A null parent moves the object to the top level. That happens when the drawn
                // handle is empty, or one time in four.
                if (SceneObject* parent = anyObject(); o)
                    o->GetTransform().SetParent(parent && Random::Range(0, 4) ? &parent->GetTransform()
                                                                              : nullptr);
                break;
            case 4:
                if (o) o->GetTransform().SetSiblingIndex(Random::Range(0, 4));
                break;
            case 5:  // now and then a depth that is not a number (sorted as the walk left it)
                if (c)
                    c->SetDepth(Random::Range(0, 12) ? static_cast<float>(Random::Range(-1, 2))
                                                     : std::nanf(""));
                break;
            case 6:
                if (o) o->AddComponent<Camera>().SetDepth(static_cast<float>(Random::Range(-1, 2)));
                break;
            case 7:
                if (Random::Range(0, 3) == 0 && o) {
                    // The object is only marked here and goes when a frame runs, so the
                    // comparisons until then also cover objects awaiting destruction.
                    Destroy(o);
                    // Replaced, so the scene does not run out of objects.
                    SceneObject& fresh = (Random::Range(0, 2) ? second : *scene).CreateObject("fresh");
                    fresh.AddComponent<Camera>();
                    objects.emplace_back(&fresh);
                } else if (c) {
                    Destroy(c);
                }
                break;
            default:
                Frames(1);  // pending destruction happens
                break;
        }
        ASSERT_EQ(Camera::Main(), WalkedMain(*engine)) << "step " << step;
        ASSERT_EQ(Camera::AllCameras(), WalkedAllCameras(*engine)) << "step " << step;
        ++compared;
        // The comparison adds 0 or 1: steps with at least two cameras are counted, since order
        // means nothing with fewer.
        withCamera += Camera::AllCameras().size() > 1;
        tagged += Camera::Main() && Camera::Main()->GameObject().CompareTag("MainCamera");
    }
    // The sequence went through the cases that matter: several cameras, tagged winners.
    EXPECT_GT(withCamera, 500);
    EXPECT_GT(tagged, 200);
    // With 1500 steps, tagged must lie between 201 and 1299, so both the tagged camera and the
    // untagged fallback won often enough to be tested.
    EXPECT_LT(tagged, compared - 200);

    // A scene load: the loaded scenes' cameras go, the persistent ones stay, the new scene's
    // come in (also while being built and woken).
    engine->RegisterScene("next", [](Scene& next) {
        SceneObject& a = next.CreateObject("a");
        a.AddComponent<Camera>();
        SceneObject& b = next.CreateObject("b", &a.GetTransform());
        b.AddComponent<Camera>().SetDepth(-1);
        // Runs while the scene is still being built, when a and b already have cameras but the
        // load has not finished.
        EXPECT_EQ(Camera::Main(), WalkedMain(Engine::Current()));
    });
    ASSERT_TRUE(engine->LoadScene("next"));
    // LoadScene only requests the load; it takes place at the end of this frame.
    Frames(1);
    EXPECT_EQ(Camera::Main(), WalkedMain(*engine));
    EXPECT_EQ(Camera::AllCameras(), WalkedAllCameras(*engine));
    // Two null answers would also have matched above, so this makes sure a camera was really
    // found.
    EXPECT_NE(Camera::Main(), nullptr);

    // A scene the engine does not hold is not walked.
    {
        Scene loose(*engine, "loose");
        SceneObject& o = loose.CreateObject("loose");
        // With the tag, this camera would be a candidate to win if the look-up wrongly took in its
        // scene.
        o.SetTag("MainCamera");
        o.AddComponent<Camera>();
        EXPECT_EQ(Camera::Main(), WalkedMain(*engine));
        EXPECT_EQ(Camera::AllCameras(), WalkedAllCameras(*engine));
        // Destroyed at once, since an ordinary Destroy waits for a frame and the scene ends with
        // this block.
        engine->DestroyImmediate(&o);
    }

    // Another engine's cameras are not this one's.
    {
        Engine other;
        EXPECT_EQ(Camera::Main(), nullptr);
        EXPECT_TRUE(Camera::AllCameras().empty());
    }
    // The inner engine is gone, so the static look-up must answer for the fixture's engine again.
    EXPECT_EQ(Camera::Main(), WalkedMain(*engine));
}

}  // namespace
}  // namespace cw
