// GlShaders.cpp -- shader sources.
#include "platform/render/gl/GlShaders.h"

namespace cg::GlShaders {

// Supplies the GLSL text of the renderer's programs: a version header, the defines that select lit
// features, and the vertex and fragment bodies. The bodies carry no version line, so the header
// has to come first, then any defines, then the body. Each vertex body fixes its attribute
// locations, which the vertex arrays must follow, and the outputs of a vertex body must match the
// inputs of its fragment partner under the same defines.
std::string_view Header(bool gles) {
  // GLSL ES gives fragment shaders no default precision for float, nor for sampler2DShadow, so
  // both are set here for the bodies that follow.
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
              : "#version 330 core\n";
}

// The lit program is compiled once per set of features a draw uses (LitDefines), so no pixel
// pays for a branch it does not take: SHADOWS (1 one comparison, 2 filtered), DETAIL (the
// ground's noise), UNLIT (emissive: colour and fog only), VERTEX_LIGHT (diffuse per vertex), FOG,
// RIM (the night sky's light on what stands against it).
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
// Per instance: model matrix, colour, normal matrix.
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
uniform mat4 uViewProj;
out vec4 vColor;
out vec3 vWorld;
#ifndef UNLIT
uniform vec3 uLightDir;
out vec3 vNormal;
#endif
#if SHADOWS > 0
uniform mat4 uLightViewProj;
out vec4 vShadowPos;
#endif
#ifdef VERTEX_LIGHT
out float vDiffuse;
#endif
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vColor = aColor * iColor;
#ifndef UNLIT
  vNormal = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
#endif
#if SHADOWS > 0
  vShadowPos = uLightViewProj * world;
#endif
#ifdef VERTEX_LIGHT
  vDiffuse = max(dot(vNormal, -uLightDir), 0.0);
#endif
  gl_Position = uViewProj * world;
}
)";

// The shadow scales only the sun's term, so ambient light remains in the shade; at strength 0.6 a
// fully shadowed point keeps 0.4 of the sun. Points outside the map count as lit. In the soft
// filter, f = 0.25 gives weights 1.75 and 1.25 with taps 0.571 and 2.2 texels past the first
// centre; the weights add up to 3 per axis, hence the division by 9. The normal is normalized
// again because interpolation shortens it. Fog comes last, so it also covers the rim light.
const char* const kLitFragment = R"(
in vec4 vColor;
in vec3 vWorld;
#ifndef UNLIT
in vec3 vNormal;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#if SHADOWS > 0
in vec4 vShadowPos;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;  // one texel of the map, in its coordinates
#endif
#ifdef VERTEX_LIGHT
in float vDiffuse;
#endif
#if defined(FOG) || defined(RIM)
uniform vec3 uCameraPos;
#endif
#ifdef FOG
uniform vec3 uFogColor;
uniform vec2 uFogRange;
#endif
#ifdef DETAIL
uniform sampler2D uDetail;
uniform float uDetailScale;
#endif
#ifdef RIM
uniform vec3 uRimColor;  // the sky's light on the edges that stand against it
#endif
out vec4 fragColor;

#if SHADOWS > 0
float Shadow() {
  vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0015;
#if SHADOWS == 1
  float lit = texture(uShadowMap, vec3(p.xy, p.z - bias));
#else
  // A 3 x 3 grid of filtered comparisons, one texel apart, in four: along each axis the grid
  // weighs four texels (1 - f, 1, 1, f), which two filtered taps give exactly when each sits
  // between its pair of texels at the split of their weights and counts their sum.
  vec2 t = p.xy / uShadowTexel - 0.5;
  vec2 f = fract(t);
  vec2 first = floor(t) - 0.5;  // the centre of the first of the four texels, in texels
  vec2 wA = 2.0 - f, wB = 1.0 + f;
  vec2 a = (first + 1.0 / wA) * uShadowTexel, b = (first + 2.0 + f / wB) * uShadowTexel;
  float z = p.z - bias;
  float lit = (wA.x * wA.y * texture(uShadowMap, vec3(a.x, a.y, z)) +
               wB.x * wA.y * texture(uShadowMap, vec3(b.x, a.y, z)) +
               wA.x * wB.y * texture(uShadowMap, vec3(a.x, b.y, z)) +
               wB.x * wB.y * texture(uShadowMap, vec3(b.x, b.y, z))) / 9.0;
#endif
  return mix(1.0, lit, uShadowStrength);
}
#endif

void main() {
  vec3 c = vColor.rgb;
#ifdef DETAIL
  c *= mix(0.82, 1.18, texture(uDetail, vWorld.xz * uDetailScale).r);
#endif
#ifndef UNLIT
  vec3 n = normalize(vNormal);
#ifdef VERTEX_LIGHT
  float d = vDiffuse;
#else
  float d = max(dot(n, -uLightDir), 0.0);
#endif
  // Sky light from above, less from the ground: models keep their shape in the shade.
  float hemi = 0.78 + 0.22 * n.y;
#if SHADOWS > 0
  c *= uAmbient * hemi + uLightColor * d * Shadow();
#else
  c *= uAmbient * hemi + uLightColor * d;
#endif
#ifdef RIM
  float rim = 1.0 - max(dot(n, normalize(uCameraPos - vWorld)), 0.0);
  c += uRimColor * (rim * rim * rim);
#endif
#endif
#ifdef FOG
  float f = clamp((distance(vWorld, uCameraPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  c = mix(c, uFogColor, f);
#endif
  fragColor = vec4(c, vColor.a);
}
)";

// Turns a feature set into the define lines put between the version header and both lit bodies, so
// the two stages agree on their varyings. Soft shadows with fog, for example, give SHADOWS 2 and
// FOG. Each line ends in a newline because a preprocessor directive takes up its whole line.
std::string LitDefines(unsigned features) {
  std::string d;
  // SHADOWS is defined in every case, 0 included, because the bodies compare its value and GLSL
  // does not take an undefined name as 0. If both shadow bits are set, soft wins.
  if (features & kLitShadowSoft)
    d += "#define SHADOWS 2\n";
  else if (features & kLitShadowHard)
    d += "#define SHADOWS 1\n";
  else
    d += "#define SHADOWS 0\n";
  // From here on the bodies only ask whether a name is defined, so a feature that is off adds
  // nothing.
  if (features & kLitDetail) d += "#define DETAIL\n";
  if (features & kLitUnlit) d += "#define UNLIT\n";
  // Not to be combined with UNLIT: the vertex body works out vDiffuse from vNormal and uLightDir,
  // which UNLIT removes.
  if (features & kLitVertexLight) d += "#define VERTEX_LIGHT\n";
  if (features & kLitFog) d += "#define FOG\n";
  // Has no visible effect together with UNLIT, as the rim term sits inside the lit block.
  if (features & kLitRim) d += "#define RIM\n";
  return d;
}

// Uses locations 0 and 3 to 6 exactly as the lit vertex body does, so the same mesh and instance
// data can feed both. The matrices are also multiplied to the same light-space position, which the
// lit pass later compares with the stored depth; a change to the transform in one body has to be
// made in the other.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0); }
)";

// The lit pass reads depth from the shadow map, and the rasterizer produces that by itself, so the
// colour written here carries no information.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Builds one triangle from gl_VertexID without any vertex buffer: vertices 0, 1 and 2 land on
// (-1,-1), (3,-1) and (-1,3), which covers the whole screen without a diagonal seam. The far-plane
// point is used as a direction from the origin, which is exact only if the matrix leaves out the
// camera's position. At depth 1 the sky passes against a buffer cleared to 1 only with a test that
// accepts equal depths.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 w = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = w.xyz / w.w;
  gl_Position = vec4(p, 1.0, 1.0);  // depth 1: the far plane, behind everything drawn
}
)";

// Fbm adds four octaves with weights 0.5, 0.25, 0.125 and 0.0625, so it stays below 0.9375. With
// cover 0 clouds would start at 0.95, so the sky is clear; with cover 0.5 they start at 0.45 and
// are full at 0.85. The 0.08 added to d.y keeps the cloud plane finite at the horizon, where the
// clouds fade out anyway. About 0.35 percent of the star cells are lit. uSunDir is the way the
// light travels, hence its minus sign, and the low glow is gone once -uSunDir.y reaches 0.5.
const char* const kSkyFragment = R"(
in vec3 vDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uCloudColor;
uniform float uCloudCover;
uniform float uCloudScale;
uniform vec2 uCloudOffset;
uniform float uStars;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
float Fbm(vec2 p) {
  float s = 0.0, a = 0.5;
  for (int i = 0; i < 4; ++i) { s += a * Noise(p); p *= 2.03; a *= 0.5; }
  return s;
}

void main() {
  vec3 d = normalize(vDir);
  vec3 c;
  if (d.y >= 0.0) c = mix(uHorizon, uZenith, sqrt(d.y));
  else c = mix(uHorizon, uGround, clamp(pow(-d.y, 0.4), 0.0, 1.0));
  if (d.y > 0.0) {
    // Clouds on a plane above the camera, scrolled by the global sky offsets.
    vec2 uv = d.xz / (d.y + 0.08) * (0.35 / max(uCloudScale, 0.01)) + uCloudOffset;
    float n = Fbm(uv * 2.0);
    float cover = clamp(uCloudCover, 0.0, 1.0);
    float cloud = smoothstep(1.0 - cover - 0.05, 1.0 - cover + 0.35, n) * smoothstep(0.0, 0.12, d.y);
    // Thick parts darker underneath, thin edges lit through.
    float body = smoothstep(1.0 - cover + 0.1, 1.0 - cover + 0.6, n);
    vec3 cc = mix(uCloudColor, uCloudColor * 0.62 + uHorizon * 0.1, body);
#ifdef STARS
    // Stars: sparse fixed points on the dome, dimmed by cloud and near the horizon.
    vec2 cell = floor(d.xz / (d.y + 0.35) * 260.0);
    float h = Hash(cell);
    float star = step(0.9965, h) * (0.5 + 0.5 * Hash(cell + 7.0)) * smoothstep(0.05, 0.3, d.y);
    c += vec3(star * uStars) * (1.0 - cloud);
#endif
    c = mix(c, cc, cloud * 0.92);
  }
  float s = max(dot(d, -uSunDir), 0.0);
  // The disc, a halo, and a wide glow along the horizon near a low sun.
  float low = 1.0 - smoothstep(0.0, 0.5, -uSunDir.y);
  float s3 = s * s * s, s6 = s3 * s3;
  c += uSunColor * (pow(s, 900.0) * 2.0 + s6 * s6 * 0.18 + s3 * 0.25 * low * (1.0 - abs(d.y)));
  fragColor = vec4(c, 1.0);
}
)";

// There is no model matrix: positions must already be in the space uViewProj expects, and they are
// passed on unchanged for the fog distance.
const char* const kColorVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vColor = aColor;
  vWorld = aPos;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Fog is a uniform here, not a define, so one program serves draws with and without it. With a
// range of 20 to 120, a point 70 away is half fog. The 1e-3 floor avoids a division by zero when
// start and end are equal. Alpha is left alone, so blending stays as the vertex colours ask.
const char* const kColorFragment = R"(
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec3 c = vColor.rgb;
  if (uFog != 0) {
    float f = clamp((distance(vWorld, uCameraPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    c = mix(c, uFogColor, f);
  }
  fragColor = vec4(c, vColor.a);
}
)";

// The particle's light and fog are worked out per corner, where a small quad's pixels differ by
// nothing one can see; the pixels only fade the disc's edge.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uAdditive;
uniform vec3 uLitTint;
out vec4 vColor;
out vec2 vUv;
void main() {
  float r = radians(aRotation);
  vec2 c = vec2(aCorner.x * cos(r) - aCorner.y * sin(r), aCorner.x * sin(r) + aCorner.y * cos(r));
  vec3 world = aCentreSize.xyz + (uCamRight * c.x + uCamUp * c.y) * (aCentreSize.w * 0.5);
  vec4 color = aColor;
  // Smoke and dust take the scene's light (grey at night, warm at dusk); flames glow as they are.
  if (uAdditive == 0) color.rgb *= uLitTint;
  if (uFog != 0) {
    float f = clamp((distance(world, uCameraPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    if (uAdditive != 0) color.a *= 1.0 - f;
    else color.rgb = mix(color.rgb, uFogColor, f);
  }
  vColor = color;
  vUv = aCorner;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Only alpha changes with the distance from the centre. vUv is the corner before rotation, which
// is enough because turning the quad does not alter that distance.
const char* const kParticleFragment = R"(
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor.rgb, vColor.a * smoothstep(1.0, 0.3, length(vUv)));
}
)";

// aMode is interpolated like any other output, so all corners of a triangle must carry the same
// value, or the fragment body would switch modes partway across it.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// One program draws plain colour (mode 0), glyphs (1) and sprites (2), so they can share a vertex
// layout and a batch. The limits lie halfway between the modes, which absorbs interpolation error.
// A glyph takes its coverage from the red channel: coverage 0.5 with colour alpha 0.8 gives 0.4. A
// sprite is multiplied by the vertex colour, so white leaves it unchanged.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uFont;
uniform sampler2D uSprite;
out vec4 fragColor;
void main() {
  if (vMode < 0.5) fragColor = vColor;
  else if (vMode < 1.5) fragColor = vec4(vColor.rgb, vColor.a * texture(uFont, vUv).r);
  else fragColor = texture(uSprite, vUv) * vColor;
}
)";

}  // namespace cg::GlShaders
