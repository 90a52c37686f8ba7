// Screenshot.cpp -- PNG output through stb_image_write.
#include "platform/render/Screenshot.h"

#include <algorithm>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace cg {

// Checks the dimensions and buffer length, then hands the pixels to stb_image_write as
// four-channel rows, going through a row-reversed copy when the input starts at the bottom. An
// empty path, a size of zero or less or a wrong byte count returns false before any file is
// opened.
bool Screenshot::WritePng(const std::string& path, int width, int height,
                          std::span<const std::uint8_t> rgba, bool bottomUp) {
  if (width <= 0 || height <= 0 || path.empty()) return false;
  std::size_t stride = static_cast<std::size_t>(width) * 4;
  // The length must match exactly: a 2 x 3 picture has a stride of 8 and needs 24 bytes.
  if (rgba.size() != stride * static_cast<std::size_t>(height)) return false;
  if (!bottomUp)
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), static_cast<int>(stride)) !=
           0;
  std::vector<std::uint8_t> flipped(rgba.size());
  // Row y is taken from height - 1 - y, so with height 3 the first output row is input row 2.
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride,
                flipped.data() + static_cast<std::size_t>(y) * stride);
  return stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(stride)) !=
         0;
}

}  // namespace cg
