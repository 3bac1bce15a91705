#pragma once
// GLSL bodies of the renderer, written once for OpenGL 3.3 core and OpenGL ES 3.0:
// GlProgram puts the version line (and, for ES, the precision statements) and the
// program's defines in front of them, for whichever API the context speaks.

namespace cw::Shaders {

/// Lit surfaces: meshes, trees and the terrain. Defines: TERRAIN (the ground: its albedo
/// comes from its baked texture), POINT_LIGHTS (how many point or spot light slots the
/// program has; unused ones are black), SHADOWS (0 none, 1 hard, 2 soft: the shadow map of
/// one directional light). Sun, moon, ambient, fog.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// Depth only, from a light: the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// Bakes a terrain's four layer textures, blended by the weights its ground vertices carry
/// in their colour, into one texture over the whole terrain (drawn in its uv space).
extern const char* const kTerrainBakeVertex;
extern const char* const kTerrainBakeFragment;
/// The sky: a screen-filling triangle at the far plane blending a day and a night
/// gradient by "_Blend", with the sun and moon discs. Drawn after the opaque world, where
/// nothing else was drawn.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Camera-facing particle squares (textured, tinted, fogged).
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
/// Interface quads in screen pixels: images (texture times colour) and text (atlas alpha).
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace cw::Shaders
