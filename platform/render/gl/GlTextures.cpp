// GlTextures.cpp -- the ground's detail map, and the texture quality options (mip limit,
// anisotropy) applied to the world's mipmapped textures.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/QualitySettings.h"
#include "platform/render/gl/GlRendererImpl.h"

namespace cg {

namespace {

constexpr GLenum kMaxAnisotropy = 0x84FE;  // GL_TEXTURE_MAX_ANISOTROPY(_EXT)
// Anisotropy of the two "on" levels: forced on takes the most a common GPU offers.
constexpr float kAnisotropyForced = 16.0f;
constexpr float kAnisotropyEnabled = 4.0f;

// The detail map: kDetailSize texels square, mipmapped down to one texel, so anisotropy and
// the mip limit both show on it.
constexpr int kDetailSize = 256;
constexpr int kDetailLevels = 9;  // 256, 128, ..., 1
// Smooth patches (a coarse grid of kCoarseCells cells, kCoarseTexels texels each, blended
// bilinearly) with fine grain on top, in these shares.
constexpr int kCoarseCells = 32;
constexpr float kCoarseTexels = 8.0f;
constexpr float kCoarseShare = 0.7f;
constexpr float kFineShare = 0.3f;
// A fixed seed for a linear congruential generator (Numerical Recipes' constants), so the
// ground looks the same in every run and every screenshot.
constexpr std::uint32_t kNoiseSeed = 12345;
constexpr std::uint32_t kLcgMultiplier = 1664525u;
constexpr std::uint32_t kLcgIncrement = 1013904223u;

}  // namespace

void GlRenderer::Impl::InitDetailTexture() {
  const int n = kDetailSize;
  std::vector<std::uint8_t> noise(static_cast<std::size_t>(n) * n);
  std::uint32_t h = kNoiseSeed;
  // The top 24 bits of the generator as a number in [0, 1).
  auto next = [&h] {
    h = h * kLcgMultiplier + kLcgIncrement;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<float> coarse(kCoarseCells * kCoarseCells);
  for (float& c : coarse)
    c = next();
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float fine = next();
      float cx = x / kCoarseTexels, cy = y / kCoarseTexels;
      int x0 = static_cast<int>(cx) % kCoarseCells, y0 = static_cast<int>(cy) % kCoarseCells;
      int x1 = (x0 + 1) % kCoarseCells, y1 = (y0 + 1) % kCoarseCells;
      float tx = cx - std::floor(cx), ty = cy - std::floor(cy);
      auto at = [&](int cxi, int cyi) { return coarse[cyi * kCoarseCells + cxi]; };
      float a = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
      float b = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
      float v = (a + (b - a) * ty) * kCoarseShare + fine * kFineShare;
      noise[static_cast<std::size_t>(y) * n + x] =
          static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
    }
  glGenTextures(1, &detailTex);
  glBindTexture(GL_TEXTURE_2D, detailTex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, n, n, 0, GL_RED, GL_UNSIGNED_BYTE, noise.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  detailLevels = kDetailLevels;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void GlRenderer::Impl::ApplyTextureQuality() {
  int mip = std::clamp(QualitySettings::globalTextureMipmapLimit(), 0, detailLevels - 1);
  float aniso = QualitySettings::anisotropicFiltering() == AnisotropicFiltering::Disable
                    ? 1.0f
                    : std::min(maxAnisotropy, QualitySettings::anisotropicFiltering() ==
                                                      AnisotropicFiltering::ForceEnable
                                                  ? kAnisotropyForced
                                                  : kAnisotropyEnabled);
  if (mip == appliedMipLimit && aniso == appliedAniso) return;
  auto apply = [&](GLuint tex, bool mipmapped) {
    glBindTexture(GL_TEXTURE_2D, tex);
    // A mip limit skips the largest levels, as a lower texture quality does.
    if (mipmapped) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, mip);
    if (anisotropySupported) glTexParameterf(GL_TEXTURE_2D, kMaxAnisotropy, aniso);
  };
  // The world's textures only: the interface's pictures are drawn near their own size and
  // stay sharp at every level, as pictures made for the interface do.
  apply(detailTex, true);
  glBindTexture(GL_TEXTURE_2D, 0);
  appliedMipLimit = mip;
  appliedAniso = aniso;
  stats.anisotropy = anisotropySupported ? aniso : 1.0f;
}

}  // namespace cg
