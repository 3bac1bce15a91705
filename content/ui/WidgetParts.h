#pragma once
// The few calls every interface builder makes: a named child, its rectangle, a plain
// coloured image and a text label in the interface's colours.

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace cw::widgets {

inline const Color kPanelColor{0.08f, 0.09f, 0.10f, 0.82f};
inline const Color kTextColor{0.92f, 0.90f, 0.85f, 1};
inline const Color kDimTextColor{0.75f, 0.74f, 0.70f, 1};
inline const Color kButtonColor{0.24f, 0.26f, 0.29f, 1};
inline const Color kAccentColor{0.86f, 0.62f, 0.25f, 1};

/// A new child of `parent` named `name`.
SceneObject& Child(SceneObject& parent, const std::string& name);
/// Gives `o` a rectangle.
RectTransform& Place(SceneObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size,
                     Vector2 pos);
/// A rectangle of `size` whose top-left corner sits `pos` from the parent's top-left corner.
RectTransform& PlaceTopLeft(SceneObject& o, Vector2 size, Vector2 pos);
/// A plain image; it catches the pointer only when asked.
Image& Paint(SceneObject& o, const Color& color, bool catchesPointer = false);
/// A label that never catches the pointer.
Text& Label(SceneObject& o, std::string text, int size, Text::Alignment alignment);
/// The tints of every pressable thing: lighter under the pointer, darker while pressed.
Selectable::ColorBlock ButtonTints();
/// Points `pressable` at `background`, tints it and gives `o` a centred bold caption.
void DressPressable(SceneObject& o, Selectable& pressable, Image& background, const std::string& caption,
                    int fontSize);

/// Makes `o` a pressable `T` (a button or one of its kind) on a button-coloured background.
template <class T>
T& Pressable(SceneObject& o, const std::string& caption, int fontSize) {
    Image& background = Paint(o, kButtonColor, true);
    T& pressable = o.AddComponent<T>();
    DressPressable(o, pressable, background, caption, fontSize);
    return pressable;
}

}  // namespace cw::widgets
