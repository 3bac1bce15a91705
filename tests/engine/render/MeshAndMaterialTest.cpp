/*
 * Checks the data that drawing relies on: generated shapes, mesh validation, materials shared or
 * copied by renderers, and the fog formula. The shape tests work on the triangles themselves,
 * using the winding order to tell front from back. Render settings are static, so their test
 * resets them at both ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 size;  // expected bounds
};

// Sizes are full extents: a radius of 0.5 gives a width of 1, and the capsule's height of 2
// includes its round ends.
const ShapeCase kShapes[] = {
    {"box",
     [] {
         return Primitives::Box({2, 3, 4});
     },
     {2, 3, 4}},
    {"sphere", [] { return Primitives::Sphere(0.5f, 24); }, {1, 1, 1}},
    {"capsule", [] { return Primitives::Capsule(0.5f, 2, 16); }, {1, 2, 1}},
    {"cylinder", [] { return Primitives::Cylinder(0.5f, 2, 16); }, {1, 2, 1}},
    {"cone", [] { return Primitives::Cone(1, 2, 16); }, {2, 2, 2}},
    {"plane", [] { return Primitives::Plane(10, 4); }, {10, 0, 10}},
};

TEST(PrimitivesTest, TrianglesFaceOutwardAndShapesHaveTheirSize) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<Mesh> mesh = c.make();
        ASSERT_GT(mesh->TriangleCount(), 0u);
        ASSERT_EQ(mesh->Normals().size(), mesh->Vertices().size());
        ASSERT_EQ(mesh->Uv().size(), mesh->Vertices().size());
        const auto& v = mesh->Vertices();
        const auto& n = mesh->Normals();
        const auto& idx = mesh->Indices();
        const Vector3 centre = mesh->GetBounds().center;
        // Counted over the whole mesh, so a wrongly wound shape gives one failure instead of one
        // for each triangle.
        int inward = 0, againstNormals = 0;
        for (size_t t = 0; t < idx.size(); t += 3) {
            // The cross product of two edges points to the side the winding makes the front. A
            // triangle without area gives zero, which the <= tests below count as wrong too.
            const Vector3 face = Vector3::Cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]);
            const Vector3 mid = (v[idx[t]] + v[idx[t + 1]] + v[idx[t + 2]]) / 3.0f;
            // For these convex shapes, outward means away from the centre of the bounds. The plane
            // is left out because its centre lies in its own surface, where the product is 0.
            if (std::string(c.name) != "plane" && Vector3::Dot(face, mid - centre) <= 0) ++inward;
            // The sum of the corner normals is enough, as only its sign against the face matters.
            if (Vector3::Dot(face, n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]]) <= 0) ++againstNormals;
        }
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(againstNormals, 0);
        EXPECT_TRUE(Approximately(mesh->GetBounds().Size(), c.size, 2e-3f));
    }
}

TEST(PrimitivesTest, PlaneFacesUpWhenWoundClockwise) {
    // Clockwise seen from above, in a left-handed world, is what the renderer treats as front.
    const auto plane = Primitives::Plane(1, 1);
    const auto& v = plane->Vertices();
    const auto& i = plane->Indices();
    const Vector3 face = Vector3::Cross(v[i[1]] - v[i[0]], v[i[2]] - v[i[0]]);
    EXPECT_GT(face.y, 0);
}

TEST(MeshTest, RejectsBrokenTrianglesAndKeepsPerVertexListsInStep) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    // With three vertices the highest valid index is 2.
    EXPECT_FALSE(mesh.SetIndices({0, 1, 3}));
    // Two indices do not make a whole triangle.
    EXPECT_FALSE(mesh.SetIndices({0, 1}));
    EXPECT_TRUE(mesh.SetIndices({0, 1, 2}));
    // One normal for three vertices is refused, as the lists must match in length.
    EXPECT_FALSE(mesh.SetNormals({{0, 1, 0}}));
    mesh.RecalculateNormals();
    // The edges are {0, 0, 1} and {1, 0, 0}, and their cross product is {0, 1, 0}.
    EXPECT_TRUE(Approximately(mesh.Normals()[0], {0, 1, 0}));
    // The test relies on the version changing, not on the size of the change.
    const uint64_t before = mesh.Version();
    mesh.SetVertices({{0, 0, 0}});  // fewer vertices: triangles and normals no longer fit
    EXPECT_NE(mesh.Version(), before);
    EXPECT_TRUE(mesh.Indices().empty());
    EXPECT_TRUE(mesh.Normals().empty());
}

class MeshRendererTest : public test::EngineFixture {};

TEST_F(MeshRendererTest, OwnMaterialIsACopyMadeOnce) {
    auto shared = MakeMaterial("bark", Color::Gray());
    auto& a = Make("a").AddComponent<MeshRenderer>(shared);
    auto& b = Make("b").AddComponent<MeshRenderer>(shared);
    // The first call makes the copy and later calls return that same one, so edits to it add up.
    const auto own = a.Material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.Material(), own);
    EXPECT_EQ(a.SharedMaterial(), own);  // the renderer now draws its copy
    own->SetColor(Color::Red());
    EXPECT_EQ(shared->GetColor(), Color::Gray());
    // The other renderer must not see the change made through the first one's copy.
    EXPECT_EQ(b.SharedMaterial()->GetColor(), Color::Gray());
    // Editing the shared material reaches every renderer still sharing it.
    shared->SetFloat("_Glossiness", 0.3f);
    EXPECT_FLOAT_EQ(b.SharedMaterial()->GetFloat("_Glossiness"), 0.3f);
    // A new shared material replaces the copy.
    a.SetSharedMaterial(shared);
    EXPECT_EQ(a.SharedMaterial(), shared);
}

TEST_F(MeshRendererTest, WorldBoundsFollowTheTransform) {
    SceneObject& o = Make("rock");
    o.AddComponent<MeshFilter>(Primitives::Box({2, 2, 2}));
    auto& r = o.AddComponent<MeshRenderer>(MakeMaterial("stone", Color::Gray()));
    // Moved and scaled after the renderer was added, so the bounds must follow the current
    // transform: 2 * 2 = 4 along x.
    o.GetTransform().SetPosition({10, 0, 0});
    o.GetTransform().SetLocalScale({2, 1, 1});
    const Bounds b = r.WorldBounds();
    EXPECT_TRUE(Approximately(b.center, {10, 0, 0}));
    EXPECT_TRUE(Approximately(b.Size(), {4, 2, 2}));
}

TEST(MaterialTest, PropertiesReadZeroUntilSetAndColorIsTheMainColour) {
    Material m("sky", "Skybox/Blended");
    EXPECT_FALSE(m.HasProperty("_Blend"));
    // An unset property reads as zero, so HasProperty is what tells it from one set to zero.
    EXPECT_EQ(m.GetFloat("_Blend"), 0);
    m.SetFloat("_Blend", 0.75f);
    EXPECT_TRUE(m.HasProperty("_Blend"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Blend"), 0.75f);
    m.SetColor("_Color", Color::Blue());
    // The overload without a name reads "_Color".
    EXPECT_EQ(m.GetColor(), Color::Blue());
    EXPECT_EQ(m.GetColor("_Tint"), Color::Clear());
}

TEST(RenderSettingsTest, FogFactorPerMode) {
    RenderSettings::Reset();
    // 1 means untouched by fog, 0 fully hidden.
    EXPECT_EQ(RenderSettings::FogFactor(1000), 1);  // fog off
    RenderSettings::SetFog(true);
    RenderSettings::SetFogDensity(0.01f);
    RenderSettings::SetFogMode(FogMode::ExponentialSquared);
    // Density times distance is 0.01 * 100 = 1, and squaring 1 changes nothing, so both
    // exponential modes agree here.
    EXPECT_NEAR(RenderSettings::FogFactor(100), std::exp(-1.0f), 1e-6f);
    RenderSettings::SetFogMode(FogMode::Exponential);
    EXPECT_NEAR(RenderSettings::FogFactor(100), std::exp(-1.0f), 1e-6f);
    // At 50 the modes differ: the squared one would give exp(-0.25).
    EXPECT_NEAR(RenderSettings::FogFactor(50), std::exp(-0.5f), 1e-6f);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogStartDistance(10);
    RenderSettings::SetFogEndDistance(110);
    // (110 - 60) / (110 - 10) = 0.5. Nearer than the start or beyond the end, the factor is held
    // at 1 and 0.
    EXPECT_NEAR(RenderSettings::FogFactor(60), 0.5f, 1e-6f);
    EXPECT_EQ(RenderSettings::FogFactor(5), 1);
    EXPECT_EQ(RenderSettings::FogFactor(200), 0);
    RenderSettings::SetFogMode(static_cast<FogMode>(7));  // ignored
    EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::Linear);
    RenderSettings::SetFogDensity(-3);
    // A negative density would make the factor grow beyond 1, so it is held at 0.
    EXPECT_EQ(RenderSettings::FogDensity(), 0);
    RenderSettings::Reset();
    EXPECT_FALSE(RenderSettings::Fog());
}

}  // namespace
}  // namespace cw
