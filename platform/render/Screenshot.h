// Screenshot.h -- saves pixels as a PNG file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace cg {

class Screenshot {
 public:
  // rgba: width x height x 4 bytes, top row first unless bottomUp (as glReadPixels gives).
  // False when the sizes do not match or the file cannot be written.
  static bool WritePng(const std::string& path, int width, int height,
                       std::span<const std::uint8_t> rgba, bool bottomUp = false);
};

}  // namespace cg
