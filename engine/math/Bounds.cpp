/*
 * Answers box queries and grows boxes stored as centre and half size. Tests and growth work on the
 * corners from Min and Max, axis by axis. Growth by points goes back through SetMinMax, which
 * restores the stored form.
 */
#include "engine/math/Bounds.h"

#include "engine/math/Mathf.h"

namespace cw {

Bounds Bounds::FromCenterSize(const Vector3& center, const Vector3& size) {
    return {center, size * 0.5f};
}

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

// Corners (0,0,0) and (4,2,2) give extents (2,1,1) and centre (2,1,1). Each component of min must
// not exceed that of max, or the extents turn negative.
void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 lo = Min(), hi = Max(), olo = o.Min(), ohi = o.Max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

// Two opposite corners are enough, since the box is aligned to the axes.
void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.Min());
    Encapsulate(other.Max());
}

void Bounds::Expand(float amount) {
    // An amount of 2 moves each face out by 1.
    extents += Vector3::One() * (amount * 0.5f);
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
    const Vector3 lo = Min(), hi = Max();
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& p) const {
    return (ClosestPoint(p) - p).SqrMagnitude();
}

}  // namespace cw
