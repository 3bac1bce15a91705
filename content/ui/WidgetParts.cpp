/*
 * Small building steps that callers chain: Child makes an object, Place or PlaceTopLeft gives it a
 * rectangle, and Paint or Label adds its graphic. DressPressable combines them to finish a button
 * whose background and pressable component already exist.
 */
#include "content/ui/WidgetParts.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace cw::widgets {

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return parent.GetScene().CreateObject(name, &parent.GetTransform());
}

RectTransform& Place(SceneObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size,
                     Vector2 pos) {
    RectTransform* rect = o.GetComponent<RectTransform>();
    // An existing rectangle is reused, so Place can be called again to move an object.
    if (!rect) rect = &o.AddComponent<RectTransform>();
    rect->Set(anchorMin, anchorMax, pivot, size, pos);
    return *rect;
}

RectTransform& PlaceTopLeft(SceneObject& o, Vector2 size, Vector2 pos) {
    // Callers count y downwards from the top while the rectangle's y grows upwards, hence the sign
    // change: {10, 34} becomes {10, -34}.
    return Place(o, {0, 1}, {0, 1}, {0, 1}, size, {pos.x, -pos.y});
}

Image& Paint(SceneObject& o, const Color& color, bool catchesPointer) {
    Image& image = o.AddComponent<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(catchesPointer);
    return image;
}

Text& Label(SceneObject& o, std::string text, int size, Text::Alignment alignment) {
    Text& label = o.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(kTextColor);
    label.SetRaycastTarget(false);
    return label;
}

Selectable::ColorBlock ButtonTints() {
    Selectable::ColorBlock tints;
    // Factors on the graphic's colour: a red of 0.24 becomes 0.30 when highlighted and 0.192 when
    // pressed.
    tints.highlighted = {1.25f, 1.25f, 1.25f, 1};
    tints.pressed = {0.8f, 0.8f, 0.8f, 1};
    tints.selected = {1.15f, 1.1f, 1.0f, 1};
    return tints;
}

void DressPressable(SceneObject& o, Selectable& pressable, Image& background, const std::string& caption,
                    int fontSize) {
    pressable.SetTargetGraphic(&background);
    pressable.SetColors(ButtonTints());
    // The caption is a child stretched over the whole button, so it stays centred at whatever size
    // the button has.
    SceneObject& label = Child(o, "Caption");
    label.AddComponent<RectTransform>().Stretch();
    Label(label, caption, fontSize, Text::Alignment::MiddleCenter).SetFontStyle(Text::FontStyle::Bold);
}

}  // namespace cw::widgets
