// GlShaders.h -- the renderer's GLSL, written to the GLES 3.0 subset; only the #version line
// (GlShaders::Header) differs between desktop GL 3.3 core and GLES 3.0.
#pragma once

#include <string_view>

namespace cg::GlShaders {

std::string_view Header(bool gles);

// Lit, shadowed and fogged meshes and terrain.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Depth only, from the light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Gradient sky with scrolling procedural clouds and the sun.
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
