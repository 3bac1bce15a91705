/*
 * Builds indexed meshes for simple shapes. Each shape function fills a Builder with vertices and
 * triangles, directly or through Revolve for round sides and Cap for flat ends, and Finish then
 * moves the arrays into a Mesh. Faces that meet at a hard edge get separate vertices, because a
 * vertex carries just one normal. Segment and subdivision counts are raised to a workable minimum
 * before they are used as divisors.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cw {

namespace {
constexpr float kPi = 3.14159265358979f;

// Collects vertices and triangles; each triangle is turned to face `outward` so that no
// shape below has to get its winding right by hand.
struct Builder {
    // v, n and uv run in parallel: one index addresses the same vertex in all three, and idx holds
    // three such indices per triangle.
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;

    uint32_t Vertex(const Vector3& p, const Vector3& normal, const Vector2& t) {
        v.push_back(p);
        n.push_back(normal.Normalized());
        uv.push_back(t);
        return static_cast<uint32_t>(v.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c, const Vector3& outward) {
        const Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        // The cross product's length is twice the triangle's area, so this drops areas below about
        // 5e-8, whatever the scale of the shape.
        if (face.SqrMagnitude() < 1e-14f) return;  // degenerate (poles of a sphere)
        // Swapping two corners reverses the winding and thereby the face direction.
        if (Vector3::Dot(face, outward) < 0) std::swap(b, c);
        idx.insert(idx.end(), {a, b, c});
    }
    // The corners must follow the outline, in either direction, since the square is split along
    // the diagonal from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vector3& outward) {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        // Taken before v is moved away, as the colour list needs one entry per vertex. The builder
        // is spent after this call.
        const size_t count = v.size();
        mesh->SetVertices(std::move(v));
        mesh->SetNormals(std::move(n));
        mesh->SetUv(std::move(uv));
        mesh->SetColors(std::vector<Color>(count, Color::White()));
        mesh->SetIndices(std::move(idx));
        return mesh;
    }
};

// Rings of a surface of revolution about Y: profile points (radius, y, normal in the
// profile plane); `segments` around.
void Revolve(Builder& b, const std::vector<Vector3>& profile, const std::vector<Vector2>& normals,
             int segments) {
    // The builder may already hold vertices, so indices start from here. normals needs an entry
    // for each profile point, and a profile point's z is not a position but the texture coordinate
    // along the profile.
    const uint32_t base = static_cast<uint32_t>(b.v.size());
    const int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r) {
        // Runs to segments inclusive: the last vertex repeats the first one's position with u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            const Vector3 p{profile[r].x * ca, profile[r].y, profile[r].x * sa};
            const Vector3 nrm{normals[r].x * ca, normals[r].y, normals[r].x * sa};
            b.Vertex(p, nrm, {static_cast<float>(s) / segments, profile[r].z});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // i is this ring and j the next. With base 0 and 24 segments the stride is 25, so r =
            // 1, s = 2 gives i0 = 27, i1 = 28, j0 = 52 and j1 = 53.
            const uint32_t i0 = base + r * stride + s, i1 = i0 + 1;
            const uint32_t j0 = i0 + stride, j1 = j0 + 1;
            // Outward: the average of the four vertex normals.
            const Vector3 out = b.n[i0] + b.n[i1] + b.n[j0] + b.n[j1];
            b.Quad(i0, i1, j1, j0, out);
        }
}

void Cap(Builder& b, float radius, float y, bool up, int segments) {
    const Vector3 normal = up ? Vector3::Up() : Vector3::Down();
    // The cap has its own rim vertices because their normals point along Y, unlike those of the
    // side. With 16 segments it adds 18 vertices and 16 triangles.
    const uint32_t centre = b.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        b.Vertex({radius * std::cos(a), y, radius * std::sin(a)}, normal,
                 {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) b.Triangle(centre, centre + 1 + s, centre + 2 + s, normal);
}
}  // namespace

std::shared_ptr<Mesh> Primitives::Box(const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            // Each face has its own four vertices, 24 in all, which keeps the shading flat. For
            // axis 1 the face is spanned by u = axes[2] and w = axes[0]; c is its centre.
            const Vector3 normal = axes[axis] * static_cast<float>(sign);
            const Vector3 u = axes[(axis + 1) % 3];
            const Vector3 w = axes[(axis + 2) % 3];
            const Vector3 c = Vector3::Scale(normal, h);
            const Vector3 hu = Vector3::Scale(u, h), hw = Vector3::Scale(w, h);
            const uint32_t a = b.Vertex(c - hu - hw, normal, {0, 0});
            const uint32_t q = b.Vertex(c + hu - hw, normal, {1, 0});
            const uint32_t r = b.Vertex(c + hu + hw, normal, {1, 1});
            const uint32_t d = b.Vertex(c - hu + hw, normal, {0, 1});
            b.Quad(a, q, r, d, normal);
        }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments) {
    segments = std::max(segments, 3);
    const int rings = std::max(segments / 2, 2);
    std::vector<Vector3> profile;
    std::vector<Vector2> normals;
    for (int r = 0; r <= rings; ++r) {
        // Runs from the bottom pole to the top: 24 segments give 12 rings, and r = 6 is the
        // equator at phi = 0. At the poles a ring shrinks to a point, and Triangle drops the
        // slivers.
        const float phi = kPi * static_cast<float>(r) / rings - kPi / 2;  // -90..90 degrees
        profile.push_back({radius * std::cos(phi), radius * std::sin(phi), static_cast<float>(r) / rings});
        normals.push_back({std::cos(phi), std::sin(phi)});
    }
    Builder b;
    Revolve(b, profile, normals, segments);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    // Height 2 and radius 0.5 give 0.5. A height below twice the radius gives 0, which leaves a
    // sphere of that radius.
    const float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
    const int quarter = std::max(segments / 4, 2);
    std::vector<Vector3> profile;
    std::vector<Vector2> normals;
    for (int r = 0; r <= quarter; ++r) {  // lower cap, from the bottom pole to the equator
        const float phi = -kPi / 2 + (kPi / 2) * static_cast<float>(r) / quarter;
        profile.push_back({radius * std::cos(phi), -half + radius * std::sin(phi), 0});
        normals.push_back({std::cos(phi), std::sin(phi)});
    }
    // The equator occurs twice, at -half and at +half, and the strip Revolve lays between those
    // two rings is the straight side.
    for (int r = 0; r <= quarter; ++r) {  // upper cap, from the equator to the top pole
        const float phi = (kPi / 2) * static_cast<float>(r) / quarter;
        profile.push_back({radius * std::cos(phi), half + radius * std::sin(phi), 0});
        normals.push_back({std::cos(phi), std::sin(phi)});
    }
    const float total = 2 * (half + radius);
    // Spreads the texture by height rather than by ring: for height 2 and radius 0.5 the equators
    // get 0.25 and 0.75.
    for (Vector3& p : profile) p.z = total > 0 ? (p.y + half + radius) / total : 0;
    Builder b;
    Revolve(b, profile, normals, segments);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    Builder b;
    // Both normals point straight out, so the side is shaded round while the caps keep a sharp
    // rim.
    Revolve(b, {{radius, -h, 0}, {radius, h, 1}}, {{1, 0}, {1, 0}}, segments);
    Cap(b, radius, h, true, segments);
    Cap(b, radius, -h, false, segments);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // The side's normal leans up by the slope of the cone.
    const float len = std::sqrt(height * height + radius * radius);
    // Perpendicular to the side line (-radius, height): radius 3 and height 4 give (0.8, 0.6). A
    // cone of no size gets a horizontal normal instead of a division by zero.
    const Vector2 normal = len > 0 ? Vector2{height / len, radius / len} : Vector2{1, 0};
    Builder b;
    // The tip ring has a tiny radius so every side triangle keeps an area and a normal.
    Revolve(b, {{radius, -h, 0}, {radius * 1e-3f, h, 1}}, {normal, normal}, segments);
    Cap(b, radius, -h, false, segments);
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> Primitives::Plane(float size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    Builder b;
    // One more vertex than squares per side: 10 subdivisions make 121 vertices and 200 triangles.
    const int n = subdivisions + 1;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const float fx = static_cast<float>(x) / subdivisions, fz = static_cast<float>(z) / subdivisions;
            b.Vertex({(fx - 0.5f) * size, 0, (fz - 0.5f) * size}, Vector3::Up(), {fx, fz});
        }
    for (int z = 0; z < subdivisions; ++z)
        for (int x = 0; x < subdivisions; ++x) {
            // Vertices were added row by row along x, so i + n is the same x one row further in z.
            const uint32_t i = static_cast<uint32_t>(z * n + x);
            b.Quad(i, i + 1, i + 1 + n, i + n, Vector3::Up());
        }
    return b.Finish("Plane");
}

}  // namespace cw
