// Picture.h -- a PNG read back for a test to look at, pixels by screen coordinates (origin
// bottom-left, as the engine counts), clamped to the picture.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace cg {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first

  // The picture in the PNG file; an empty one (width 0) when it cannot be read.
  static Picture Load(const std::string& path) {
    Picture pic;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &pic.width, &pic.height, &n, 4);
    if (!data) {
      pic.width = pic.height = 0;
      return pic;
    }
    pic.rgba.assign(data, data + static_cast<std::size_t>(pic.width) * pic.height * 4);
    stbi_image_free(data);
    return pic;
  }
  bool empty() const { return width <= 0 || height <= 0; }

  std::array<int, 3> At(float x, float y) const {
    int px = std::clamp(static_cast<int>(x), 0, width - 1);
    int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(py) * width + px) * 4];
    return {p[0], p[1], p[2]};
  }
  std::array<int, 3> At(Vector2 p) const { return At(p.x, p.y); }
};

}  // namespace cg
