/*
 * Holds the GLSL text of the renderer's programs, in vertex and fragment pairs that must agree on
 * the names they pass between them. The lit and particle fragment stages paste in the same fog
 * function, and the lit pair shares one light loop, placed in the vertex stage for terrain and in
 * the fragment stage for the rest. INSTANCED, TERRAIN, POINT_LIGHTS and SHADOWS pick the variant;
 * GLSL does not read an undefined name in #if as 0, so each one a shader tests must be defined.
 * Ground colour takes two passes: the bake pair blends the layers into a texture, which the lit
 * pair then samples.
 */
#include "engine/gl/Shaders.h"

namespace cw::Shaders {

// The fog of every shader that draws the world, so that particles fade as surfaces do.
#define CW_GLSL_FOG                                                                                          \
    "uniform int uFogMode;          // 0 off, 1 linear, 2 exponential, 3 exponential squared\n"              \
    "uniform vec3 uFogParams;       // density, start, end\n"                                                \
    "uniform vec3 uFogColor;\n"                                                                              \
    "\n"                                                                                                     \
    "float FogFactor(float d) {\n"                                                                           \
    "    if (uFogMode == 1) return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, " \
    "1.0);\n"                                                                                                \
    "    if (uFogMode == 2) return exp(-uFogParams.x * d);\n"                                                \
    "    if (uFogMode == 3) { float x = uFogParams.x * d; return exp(-x * x); }\n"                           \
    "    return 1.0;\n"                                                                                      \
    "}\n"

// The point and spot lights of the lit programs. The ground sums them per vertex (its grid is
// two metres, a light reaches several), everything else per pixel: on a software rasteriser
// sixteen lights per pixel of ground would double the night frame.
#define CW_GLSL_POINT_LIGHTS                                                                                \
    "#if POINT_LIGHTS > 0\n"                                                                                \
    "uniform vec4 uPointPosRange[POINT_LIGHTS];   // position, 1 / range\n"                                 \
    "uniform vec3 uPointColor[POINT_LIGHTS];\n"                                                             \
    "uniform vec4 uPointSpot[POINT_LIGHTS];       // spot: direction it shines, cosine of the cone's half " \
    "angle; point: w < -1\n"                                                                                \
    "uniform float uPointSpotInner[POINT_LIGHTS]; // spot: cosine of the full-strength half angle\n"        \
    "vec3 PointLights(vec3 p, vec3 n) {\n"                                                                  \
    "    vec3 sum = vec3(0.0);\n"                                                                           \
    "    for (int i = 0; i < POINT_LIGHTS; ++i) {\n"                                                        \
    "        vec3 toLight = uPointPosRange[i].xyz - p;\n"                                                   \
    "        float d = max(length(toLight), 1e-4);\n"                                                       \
    "        vec3 dir = toLight / d;\n"                                                                     \
    "        float fall = clamp(1.0 - d * uPointPosRange[i].w, 0.0, 1.0);\n"                                \
    "        if (uPointSpot[i].w > -1.5) fall *= smoothstep(uPointSpot[i].w, uPointSpotInner[i], "          \
    "dot(-dir, uPointSpot[i].xyz));\n"                                                                      \
    "        sum += uPointColor[i] * (fall * fall * max(dot(n, dir), 0.0));\n"                              \
    "    }\n"                                                                                               \
    "    return sum;\n"                                                                                     \
    "}\n"                                                                                                   \
    "#endif\n"

// Both stages of a lit program need the same defines, because vTint exists only with INSTANCED and
// vPointLight only with TERRAIN. When terrain has no point light slots, vPointLight is still
// written as zero, since the fragment stage adds it regardless. The normal goes out unnormalised:
// interpolation would shorten it anyway, so the fragment stage normalises it, and only the
// per-vertex light sum needs a unit normal here.
const char* const kLitVertex = R"(in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProj;
#if INSTANCED
// Copies of one mesh in one draw: each brings its matrices and colour.
in mat4 aInstanceModel;
in mat3 aInstanceNormal;
in vec4 aInstanceColor;
flat out vec4 vTint;
#else
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#if TERRAIN
out vec3 vPointLight;
)" CW_GLSL_POINT_LIGHTS R"(
#endif
void main() {
#if INSTANCED
    vec4 world = aInstanceModel * vec4(aPosition, 1.0);
    vNormal = aInstanceNormal * aNormal;
    vTint = aInstanceColor;
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = mat3(uNormalMatrix) * aNormal;
#endif
    vColor = aColor;
    vWorld = world.xyz;
    vUv = aUv;
#if TERRAIN && POINT_LIGHTS > 0
    vPointLight = PointLights(vWorld, normalize(vNormal));
#elif TERRAIN
    vPointLight = vec3(0.0);
#endif
    gl_Position = uViewProj * world;
}
)";

// Terrain leaves vColor out of its albedo because its vertex colours hold layer weights, not a
// tint. The shadow factor touches just the slot marked in uShadowSlots: with (1, 0), reach becomes
// (shadow, 1). Near the map's edge shadows fade: at p.x = 0.95 the rim value is 0.9 and smoothstep
// gives 0.5, so half of the shadow is left, and beyond the rim the point counts as lit. A point
// light falls off with the square of 1 - d / range, so halfway out a quarter is left. An uUnlit of
// 1 skips the lighting but not the fog.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
#if INSTANCED
flat in vec4 vTint;            // the copy's material colour
#define TINT vTint
#else
uniform vec4 uColor;
#define TINT uColor
#endif
uniform sampler2D uTex0;       // the terrain's baked albedo, or the mesh's texture
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uDirDirection[2]; // direction the light travels
uniform vec3 uDirColor[2];     // colour times intensity; black when there is no such light
#if TERRAIN
in vec3 vPointLight;
#else
)" CW_GLSL_POINT_LIGHTS R"(
#endif
uniform float uUnlit;
#if SHADOWS > 0
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;    // world to the map's [0, 1] cube
uniform vec2 uShadowSlots;     // 1 for the directional slot whose light casts the shadows
uniform vec3 uShadowParams;    // texel size, normal offset (metres), depth bias

// How much of the shadow-casting light reaches this point (1 outside the map).
float Shadow(vec3 n) {
    vec4 s = uShadowMatrix * vec4(vWorld + n * uShadowParams.y, 1.0);
    vec3 p = vec3(s.xy, s.z - uShadowParams.z);
    if (p.z >= 1.0) return 1.0;
#if SHADOWS == 2
    // Soft edges: four look-ups a texel apart, each already a 2 x 2 blend.
    float t = uShadowParams.x;
    float lit = 0.25 * (texture(uShadowMap, p + vec3(-t, -t, 0.0)) + texture(uShadowMap, p + vec3(t, -t, 0.0))
                      + texture(uShadowMap, p + vec3(-t, t, 0.0)) + texture(uShadowMap, p + vec3(t, t, 0.0)));
#else
    float lit = texture(uShadowMap, p);
#endif
    // Fade out towards the map's rim, so its end is not a line on the ground.
    vec2 rim = abs(p.xy - 0.5) * 2.0;
    return mix(lit, 1.0, smoothstep(0.8, 1.0, max(rim.x, rim.y)));
}
#endif
)" CW_GLSL_FOG R"(
void main() {
#if TERRAIN
    vec4 albedo = vec4(texture(uTex0, vUv).rgb, 1.0) * TINT;
#else
    vec4 albedo = texture(uTex0, vUv) * vColor * TINT;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // Both directional slots are always lit: a missing light is black, which costs less
    // on a software rasteriser than a loop of varying length.
    vec2 reach = vec2(1.0);
#if SHADOWS > 0
    reach = mix(vec2(1.0), vec2(Shadow(n)), uShadowSlots);
#endif
    vec3 light = uAmbient + uDirColor[0] * (max(dot(n, -uDirDirection[0]), 0.0) * reach.x)
               + uDirColor[1] * (max(dot(n, -uDirDirection[1]), 0.0) * reach.y);
#if TERRAIN
    light += vPointLight;
#elif POINT_LIGHTS > 0
    light += PointLights(vWorld, n);
#endif
    vec3 lit = mix(albedo.rgb * light, albedo.rgb, uUnlit);
    float f = FogFactor(length(vWorld - uCameraPos));
    oColor = vec4(mix(uFogColor, lit, f), albedo.a);
}
)";

// The world position is computed as in kLitVertex, so the depth stored belongs to the same surface
// that is shaded later. The brackets make this two matrix-by-vector products instead of a full
// matrix product for each vertex. ShadowMap::Init builds it twice, with INSTANCED as 0 and as 1.
const char* const kShadowVertex = R"(
in vec3 aPosition;
uniform mat4 uLightViewProj;
#if INSTANCED
in mat4 aInstanceModel;
#else
uniform mat4 uModel;
#endif
void main() {
#if INSTANCED
    gl_Position = uLightViewProj * (aInstanceModel * vec4(aPosition, 1.0));
#else
    gl_Position = uLightViewProj * (uModel * vec4(aPosition, 1.0));
#endif
}
)";

// Empty on purpose: depth is written by the fixed part of the pipeline, and the shadow framebuffer
// has no colour buffer to write to.
const char* const kShadowFragment = R"(
void main() {
}
)";

// The mesh is laid out flat by its uv instead of being seen through a camera: uv (0.25, 0.5) lands
// at clip position (-0.5, 0). Each texel of the target therefore receives the ground colour for
// the very uv at which kLitFragment samples it. The model matrix serves only the world x and z,
// from which the layers' repeats are measured.
const char* const kTerrainBakeVertex = R"(
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
out vec2 vWorldXz;
out vec4 vWeights;
void main() {
    vWorldXz = (uModel * vec4(aPosition, 1.0)).xz;
    vWeights = aColor;
    gl_Position = vec4(aUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture coordinates are metres divided by the tile size, so with a tile of 15 the point at x =
// 30 is two repeats in. The tile sizes must not be zero; TerrainDrawer::Get replaces any that are
// not positive with 15. The weights are expected to sum to 1, as BuildGround leaves them, or the
// ground would come out too bright or too dark. Alpha is fixed at 1, whatever the layers' own
// alpha holds.
const char* const kTerrainBakeFragment = R"(
in vec2 vWorldXz;
in vec4 vWeights;
out vec4 oColor;
uniform sampler2D uTex0;
uniform sampler2D uTex1;
uniform sampler2D uTex2;
uniform sampler2D uTex3;
uniform vec2 uTile[4];         // metres per texture repeat of each layer
void main() {
    vec2 p = vWorldXz;
    vec4 c = texture(uTex0, p / uTile[0]) * vWeights.r + texture(uTex1, p / uTile[1]) * vWeights.g
           + texture(uTex2, p / uTile[2]) * vWeights.b + texture(uTex3, p / uTile[3]) * vWeights.a;
    oColor = vec4(c.rgb, 1.0);
}
)";

// Positions are already in clip space, so no matrix is applied. Depth comes out as exactly 1, the
// usual clear value, so the depth test has to accept equal values (GL_LEQUAL) or the sky would not
// appear at all.
const char* const kSkyVertex = R"(in vec3 aPosition;
out vec2 vNdc;
void main() {
    vNdc = aPosition.xy;
    gl_Position = vec4(aPosition.xy, 1.0, 1.0);  // at the far plane: behind everything
}
)";

// Each pixel is projected back to the far plane to get its view direction in world space. The
// horizon colour fades fast with height: at up = 0.5 its share is 0.5 cubed, or 0.125. Sun and
// moon are cosine thresholds, so uSunDir and uMoonDir must have unit length; the sun is full
// within about 1.8 degrees and gone by about 2.6. uBlend does not dim either disc, so hiding one
// takes a black colour. Stars need uBlend above 0.5. With fog on, the fog share reaches 1 at the
// horizon and stays there below it.
const char* const kSkyFragment = R"(in vec2 vNdc;
out vec4 oColor;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform float uBlend;          // 0 day, 1 night
uniform vec3 uDayTop;
uniform vec3 uDayHorizon;
uniform vec3 uNightTop;
uniform vec3 uNightHorizon;
uniform vec3 uSunDir;          // towards the sun
uniform vec3 uSunColor;
uniform vec3 uMoonDir;
uniform vec3 uMoonColor;
uniform int uFogMode;
uniform vec3 uFogColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = clamp(dir.y, 0.0, 1.0);
    float h = pow(1.0 - up, 3.0);
    vec3 day = mix(uDayTop, uDayHorizon, h);
    vec3 night = mix(uNightTop, uNightHorizon, h);
    vec3 sky = mix(day, night, clamp(uBlend, 0.0, 1.0));
    float sun = smoothstep(0.9990, 0.9995, dot(dir, uSunDir));
    float glow = pow(max(dot(dir, uSunDir), 0.0), 64.0) * 0.35;
    sky += uSunColor * (sun + glow);
    float moon = smoothstep(0.9993, 0.9996, dot(dir, uMoonDir));
    sky += uMoonColor * moon;
    // Stars by night: a sparse few of the cells the sky is cut into hold a point of light.
    vec3 cell = floor(dir * 160.0);
    float seed = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
    float point = smoothstep(0.32, 0.08, length(fract(dir * 160.0) - 0.5));
    float stars = step(0.996, seed) * point * smoothstep(0.5, 1.0, uBlend) * smoothstep(0.05, 0.3, up);
    sky += vec3(0.85, 0.88, 1.0) * stars * (0.5 + 0.5 * fract(seed * 97.0));
    if (dir.y < 0.0) sky = mix(sky, uDayHorizon * (1.0 - uBlend) + uNightHorizon * uBlend, clamp(-dir.y * 4.0, 0.0, 1.0));
    // Fog thickens the sky towards the horizon so distant hills melt into it.
    if (uFogMode != 0) sky = mix(sky, uFogColor, pow(1.0 - up, 8.0));
    oColor = vec4(sky, 1.0);
}
)";

// There is no model matrix: the vertices must arrive in world space, with each square already
// turned towards the camera. The world position is passed on because the fog needs the distance
// per pixel.
const char* const kParticleVertex = R"(in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Fog acts twice, on the colour and on the alpha. At f = 0.5 the colour is half fog and the alpha
// is halved as well, so a distant particle fades out fully instead of leaving a fog-coloured
// square over what lies behind it. With fog off f is 1 and neither changes.
const char* const kParticleFragment = R"(in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 oColor;
uniform sampler2D uTex0;
uniform vec3 uCameraPos;
)" CW_GLSL_FOG R"(
void main() {
    vec4 c = texture(uTex0, vUv) * vColor;
    float f = FogFactor(length(vWorld - uCameraPos));
    oColor = vec4(mix(uFogColor, c.rgb, f), c.a * f);
}
)";

// Maps pixels to clip space: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. A y of
// 0 is the bottom edge, as there is no flip here. The incoming z is dropped and everything gets
// the same depth, so which quad lies on top has to come from the drawing order.
const char* const kUiVertex = R"(in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// For text only the red channel counts: coverage 0.5 with a vertex alpha of 0.8 gives alpha 0.4,
// and the colour comes from the vertices alone. Images multiply all four channels, so a white
// vertex colour shows them unchanged.
const char* const kUiFragment = R"(in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
uniform sampler2D uTex0;
uniform int uAlphaOnly;        // 1: the texture is a font atlas (coverage in red)
void main() {
    vec4 t = texture(uTex0, vUv);
    oColor = uAlphaOnly == 1 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
}
)";

#undef CW_GLSL_FOG

}  // namespace cw::Shaders
