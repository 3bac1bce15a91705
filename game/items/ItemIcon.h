#pragma once
// How an item kind looks in slots and menus. Until painted icons exist, an icon is a
// coloured tile with a letter on it; the window code draws it.

#include <string>

#include "engine/math/Color.h"

namespace cw {

struct ItemIcon {
    Color m_Color = Color::White();
    std::string m_Letter;

    /// True when the icon shows anything (a letter was authored).
    bool IsSet() const { return !m_Letter.empty(); }

    friend bool operator==(const ItemIcon&, const ItemIcon&) = default;
};

}  // namespace cw
