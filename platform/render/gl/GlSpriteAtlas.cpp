// GlSpriteAtlas.cpp -- shelf packing, bordered uploads and the mip chain.
#include "platform/render/gl/GlSpriteAtlas.h"

#include <algorithm>
#include <vector>

namespace cg {

namespace {

// Slots start on multiples of this, so the mip levels the border keeps clean start on whole
// texels too.
constexpr int kAlign = 16;

int AlignUp(int v) {
  return (v + kAlign - 1) / kAlign * kAlign;
}

}  // namespace

GlSpriteAtlas::~GlSpriteAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void GlSpriteAtlas::Clear() {
  placed_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
}

bool GlSpriteAtlas::Allocate(int width, int height, Slot* slot) {
  const int w = AlignUp(width + 2 * kBorder), h = AlignUp(height + 2 * kBorder);
  if (shelfX_ + w > kSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > kSize || w > kSize) return false;
  slot->x = shelfX_ + kBorder;
  slot->y = shelfY_ + kBorder;
  slot->width = width;
  slot->height = height;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

bool GlSpriteAtlas::Place(const std::string& name, const TextureImage& image, Rect* uv) {
  auto it = placed_.find(name);
  Slot slot;
  if (it != placed_.end() && it->second.width == image.width && it->second.height == image.height)
    slot = it->second;  // the same room for a new picture of the same size
  else if (!Allocate(image.width, image.height, &slot))
    return false;
  if (it == placed_.end() || it->second.version != image.version || it->second.x != slot.x ||
      it->second.y != slot.y) {
    if (!texture_) {
      glGenTextures(1, &texture_);
      glBindTexture(GL_TEXTURE_2D, texture_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // The picture with its border: each border texel repeats the nearest edge texel, as a
    // texture of its own clamped at its edges would read.
    const int bw = image.width + 2 * kBorder, bh = image.height + 2 * kBorder;
    std::vector<std::uint8_t> bordered(static_cast<std::size_t>(bw) * bh * 4);
    for (int y = 0; y < bh; ++y) {
      const int sy = std::clamp(y - kBorder, 0, image.height - 1);
      for (int x = 0; x < bw; ++x) {
        const int sx = std::clamp(x - kBorder, 0, image.width - 1);
        std::copy_n(&image.rgba[(static_cast<std::size_t>(sy) * image.width + sx) * 4], 4,
                    &bordered[(static_cast<std::size_t>(y) * bw + x) * 4]);
      }
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x - kBorder, slot.y - kBorder, bw, bh, GL_RGBA,
                    GL_UNSIGNED_BYTE, bordered.data());
    slot.version = image.version;
    placed_[name] = slot;
    dirty_ = true;
  }
  const float s = 1.0f / static_cast<float>(kSize);
  *uv = Rect(static_cast<float>(slot.x) * s, static_cast<float>(slot.y) * s,
             static_cast<float>(slot.width) * s, static_cast<float>(slot.height) * s);
  return true;
}

void GlSpriteAtlas::FinishUploads() {
  if (!dirty_ || !texture_) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glGenerateMipmap(GL_TEXTURE_2D);
  dirty_ = false;
}

}  // namespace cg
