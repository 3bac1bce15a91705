#pragma once
// The full reset bound to a control: every key of the store goes, saved player and scene
// data and the settings alike. The menu's "New game" keeps the settings (SaveReset).

#include "engine/scene/Component.h"

namespace cw {

class resetprefs : public Component {
public:
    void resestspr();
};

}  // namespace cw
