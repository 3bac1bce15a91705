/*
 * Turns the current screen size into a scale factor for a widget tree and lists the canvases to
 * draw. Enabling a canvas stamps it with a rising number and files a handle in a shared registry;
 * disabling takes the handle out. The draw list is rebuilt from that registry on each call, so a
 * new sorting order or parent counts from the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Display.h"
#include "engine/scene/SceneObject.h"

namespace cw {

namespace {
// Enabled canvases, in the order they became enabled (the tie-break of equal sorting orders).
std::vector<Handle<Canvas>>& Registry() {
    static std::vector<Handle<Canvas>> canvases;
    return canvases;
}
// Raised before use, so a canvas that is enabled again moves above its equals.
unsigned long long g_sequence = 0;
}  // namespace

void Canvas::SetReferenceResolution(const Vector2& resolution) {
    // Both sides are divisors in ScaleFactor, so neither may reach zero.
    m_ReferenceResolution = {std::max(resolution.x, 1.0f), std::max(resolution.y, 1.0f)};
}

void Canvas::SetMatchWidthOrHeight(float match) {
    m_MatchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
}

void Canvas::SetConstantScaleFactor(float factor) {
    m_ConstantScaleFactor = std::max(factor, 0.01f);
}

float Canvas::ScaleFactor() const {
    if (m_ScaleMode == ScaleMode::ConstantPixelSize) return m_ConstantScaleFactor;
    // Blend in log space so that halving the width and doubling the height cancel out.
    const Vector2 screen = Display::Size();
    const float logW = std::log2(screen.x / m_ReferenceResolution.x);
    const float logH = std::log2(screen.y / m_ReferenceResolution.y);
    // At 1600 x 600 against 800 x 600 with match 0.5, logW is 1 and logH 0, so logScale is 0.5 and
    // the factor about 1.41.
    const float logScale = logW + (logH - logW) * m_MatchWidthOrHeight;
    return std::exp2(logScale);
}

Vector2 Canvas::CanvasSize() const {
    return Display::Size() / ScaleFactor();
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    m_EnableSequence = ++g_sequence;
    Registry().emplace_back(this);
}

void Canvas::OnDisable() {
    auto& reg = Registry();
    reg.erase(std::remove_if(reg.begin(), reg.end(),
                             [this](const Handle<Canvas>& h) { return h.IsEmpty() || h.Get() == this; }),
              reg.end());
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    auto& reg = Registry();
    // Empty handles go first because the loop below uses Get() without a null check.
    reg.erase(std::remove_if(reg.begin(), reg.end(), [](const Handle<Canvas>& h) { return h.IsEmpty(); }),
              reg.end());
    std::vector<Canvas*> out;
    for (const auto& h : reg) {
        Canvas* c = h.Get();
        if (c->IsActiveAndEnabled() && !c->IsDestroying() && c->IsRootCanvas()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->m_SortingOrder != b->m_SortingOrder) return a->m_SortingOrder < b->m_SortingOrder;
        return a->m_EnableSequence < b->m_EnableSequence;
    });
    return out;
}

}  // namespace cw
