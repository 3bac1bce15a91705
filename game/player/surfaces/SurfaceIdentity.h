#pragma once
// Names the surface of an object that is not terrain, whatever its material shows: the
// object counts as the surface whose entry lists this texture.

#include <string>

#include "engine/scene/Component.h"

namespace cw {

class SurfaceIdentity : public Component {
public:
    std::string m_Texture;

    const std::string& Texture() const { return m_Texture; }
};

}  // namespace cw
