// GlShaders.h -- the renderer's GLSL, written to the GLES 3.0 subset; only the #version line
// (GlShaders::Header) differs between desktop GL 3.3 core and GLES 3.0.
#pragma once

#include <string>
#include <string_view>

namespace cg::GlShaders {

std::string_view Header(bool gles);

// Lit, shadowed and fogged meshes and terrain, compiled per set of features.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
enum LitFeature : unsigned {
  kLitShadowHard = 1,    // one comparison with the shadow map
  kLitShadowSoft = 2,    // nine, filtered
  kLitDetail = 4,        // the ground's detail noise
  kLitUnlit = 8,         // emissive: no light, no shadow
  kLitVertexLight = 16,  // diffuse light per vertex
  kLitFog = 32,
  kLitRim = 64,  // the night sky's light on the edges that stand against it
  kLitVariants = 128,
};
// The #define lines that select a set of features, for after the #version line.
std::string LitDefines(unsigned features);
// Depth only, from the light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Gradient sky with scrolling procedural clouds and the sun; with "#define STARS", stars too.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Vertex-coloured unlit geometry (line ribbons), optionally fogged.
extern const char* const kColorVertex;
extern const char* const kColorFragment;
// Camera-facing particle quads, one instance per particle.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Screen-space UI quads: plain colour, font coverage or sprite.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace cg::GlShaders
