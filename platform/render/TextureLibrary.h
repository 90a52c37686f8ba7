// TextureLibrary.h -- named RGBA pictures (procedural sprites, detail maps) that renderers upload.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cg {

struct TextureImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width x height x 4, top row first
  bool repeat = false;             // wraps instead of clamping at the edges
  std::uint64_t version = 0;       // changes whenever the picture is replaced
};

class TextureLibrary {
 public:
  // Replaces any picture of that name. False (nothing stored) when the sizes do not match.
  static bool Set(std::string_view name, int width, int height, std::vector<std::uint8_t> rgba,
                  bool repeat = false);
  // nullptr for an unknown name. Valid until the picture is replaced or removed. A name not
  // there first runs every painter still waiting (PaintLater), then is looked up again.
  static const TextureImage* Find(std::string_view name);
  // Pictures made on first need: `paint` (which Sets them) runs at the first Find that misses,
  // so pictures only a renderer reads cost a headless game nothing. Once per key: a key given
  // again, waiting or painted, is ignored.
  static void PaintLater(std::string_view key, std::function<void()> paint);
  // Whether a picture of that name is there now; paints nothing (for makers that make once).
  static bool Contains(std::string_view name);
  static void Remove(std::string_view name);
  // Forgets every picture and painter.
  static void Clear();
};

}  // namespace cg
