#pragma once
// A fresh engine with an event system and one canvas whose reference resolution equals the
// screen (one canvas unit = one pixel), plus helpers to build widgets and to drive the
// virtual pointer by screen coordinates.

#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {

class UiFixture : public EngineFixture {
protected:
    UiFixture() {
        Display::SetSize(800, 600);
        events = &engine->AddSystem<EventSystem>();
        canvas = &MakeCanvas("Canvas");
    }

    Canvas& MakeCanvas(const char* name, int sortingOrder = 0) {
        SceneObject& obj = Make(name);
        obj.AddComponent<RectTransform>();
        Canvas& c = obj.AddComponent<Canvas>();
        c.SetReferenceResolution({800, 600});
        c.SetSortingOrder(sortingOrder);
        return c;
    }

    /// A fixed-size rectangle whose lower-left corner sits at `pos` in its parent's lower-left
    /// based space (anchors and pivot at (0, 0)), with an image unless told otherwise.
    SceneObject& Widget(const char* name, Transform* parent, Vector2 pos, Vector2 size, bool image = true) {
        SceneObject& obj = Make(name, parent ? parent : &canvas->GetTransform());
        obj.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, size, pos);
        if (image) obj.AddComponent<Image>();
        return obj;
    }
    SceneObject& Widget(const char* name, Vector2 pos, Vector2 size) {
        return Widget(name, nullptr, pos, size);
    }

    VirtualPointer& Pointer() { return events->Pointer(); }
    void MoveTo(Vector2 p) {
        Pointer().MoveTo(p);
        Frames(1);
    }
    void Press(Vector2 p) {
        Pointer().MoveTo(p);
        Pointer().Press();
        Frames(1);
    }
    void Release(Vector2 p) {
        Pointer().MoveTo(p);
        Pointer().Release();
        Frames(1);
    }
    void Click(Vector2 p) {
        Press(p);
        Release(p);
    }
    /// Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(Vector2::LerpUnclamped(from, to, float(i) / float(steps)));
        Release(to);
    }

    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace cw::test
