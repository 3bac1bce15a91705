#pragma once
// The configured input data as authored data (content/data/input.json): the named buttons
// (a key, and optionally a second one) and named axes (a platform axis, or two keys) that
// the player's input handler and later parts read, and the layout of the on-screen controls
// of mobile mode. Every problem names the file, the entry and the field; an unknown key name
// or a missing name the game reads is an error, and the game refuses to start with it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue/CatalogueReport.h"
#include "engine/math/Vector2.h"
#include "game/player/InputData.h"

namespace cw {

/// One on-screen button of mobile mode: it holds the key of the named button while pressed.
struct TouchButtonLayout {
    std::string input;  // the named button it presses
    std::string label;  // what it shows
    Vector2 anchor;     // its centre, as a share of the screen (0..1, origin bottom-left)
    float size = 80;    // its side, in pixels of the 1280 x 720 reference screen
};

/// The on-screen controls of mobile mode (phone in landscape).
struct TouchLayout {
    Vector2 stickAnchor{0.13f, 0.25f};  // the movement stick's rest point (share of the screen)
    float stickRange = 70;              // its travel, reference pixels
    float lookFrom = 0.5f;              // touch look works right of this share of the width
    float lookSensitivity = 0.25f;      // "Mouse X"/"Mouse Y" per pixel dragged
    std::vector<TouchButtonLayout> buttons;
};

struct InputCatalogue {
    std::shared_ptr<InputData> data;
    TouchLayout touch;
};

/// The names the game reads: every one must be in the file.
const std::vector<std::string>& RequiredInputNames();

/// Reads input data from JSON text; null data when the report has errors.
InputCatalogue ParseInputCatalogue(std::string_view json, CatalogueReport& report);
/// Reads the file at `path`; null data when the report has errors.
InputCatalogue LoadInputCatalogue(const std::string& path, CatalogueReport& report);
/// The path of the input data shipped with the game.
std::string ShippedInputCataloguePath();

}  // namespace cw
