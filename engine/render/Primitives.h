#pragma once
// Meshes of the simple shapes the game builds its objects from, centred on the origin,
// with outward normals, texture coordinates and white vertex colours. Defaults match the
// primitives of common engines: a unit cube, a sphere of diameter 1, a capsule and a
// cylinder 2 high with radius 0.5, a 10 x 10 plane.

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace cw {

namespace Primitives {
/// A box of full size `size`.
std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::One());
/// A sphere of `radius` with `segments` around (at least 3) and segments/2 rings.
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24);
/// An upright capsule `height` tall in total (at least 2 * radius).
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 16);
/// An upright cylinder with caps.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 16);
/// An upright cone with its base at -height/2 and its tip at +height/2.
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 16);
/// A flat square in the XZ plane facing up, split into `subdivisions` squares per side.
std::shared_ptr<Mesh> Plane(float size = 10, int subdivisions = 10);
}  // namespace Primitives

}  // namespace cw
