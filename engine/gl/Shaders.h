#pragma once
// GLSL sources of the renderer (OpenGL 3.3 core; written to port to GLSL ES 3.0 by
// changing the version line and adding precision qualifiers).

namespace cw::Shaders {

/// Lit surfaces: meshes, trees and the terrain (which blends four layer textures by the
/// weights it carries in the vertex colour). Sun, moon, point lights, ambient, fog.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// The sky: a screen-filling triangle blending a day and a night gradient by "_Blend",
/// with the sun and moon discs.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Camera-facing particle squares (textured, tinted, fogged).
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
/// Interface quads in screen pixels: images (texture times colour) and text (atlas alpha).
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace cw::Shaders
