// GlSpriteAtlas.h -- the interface's small pictures packed into one texture, so quads of
// different sprites draw in one batch. Each sits in a border of its own edge texels, wide enough
// that filtering and the smaller mip levels never reach a neighbour.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/render/TextureLibrary.h"
#include "platform/ui/Rect.h"

namespace cg {

class GlSpriteAtlas {
 public:
  // The atlas is kSize texels square; a picture larger than kMaxSide along either side (or one
  // that repeats) keeps a texture of its own.
  static constexpr int kSize = 1024;
  static constexpr int kMaxSide = 512;
  static constexpr int kBorder = 8;  // clean mip levels: 0 to 3

  GlSpriteAtlas() = default;
  ~GlSpriteAtlas();
  GlSpriteAtlas(const GlSpriteAtlas&) = delete;
  GlSpriteAtlas& operator=(const GlSpriteAtlas&) = delete;

  static bool Fits(const TextureImage& image) {
    return !image.repeat && image.width <= kMaxSide && image.height <= kMaxSide &&
           image.width > 0 && image.height > 0;
  }
  // Where the picture's texels are in the atlas (uv, top row first as stored), uploading it if
  // it is new or changed. False when the atlas is full (Clear and place again).
  bool Place(const std::string& name, const TextureImage& image, Rect* uv);
  // Forgets every placed picture.
  void Clear();
  void Forget(const std::string& name) { placed_.erase(name); }
  // Remakes the mip levels after uploads.
  void FinishUploads();
  GLuint texture() const { return texture_; }

 private:
  struct Slot {
    int x = 0, y = 0, width = 0, height = 0;  // the picture, inside its border
    std::uint64_t version = 0;
  };
  bool Allocate(int width, int height, Slot* slot);

  GLuint texture_ = 0;
  bool dirty_ = false;
  // Shelves filled left to right, top to bottom.
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::unordered_map<std::string, Slot> placed_;
};

}  // namespace cg
