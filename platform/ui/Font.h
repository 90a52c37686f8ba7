// Font.h -- the game's one typeface (DejaVu Sans, built into the program) and its glyph atlas.
//
// Metrics are in pixels at a given pixel size, the size of the font's em square (a label's
// font size is that size). Glyphs are rasterised on first use into a single-channel coverage
// atlas; version() changes whenever pixels are added or the atlas
// grows, so a renderer re-uploads only then. Rows of the bitmap run top to bottom.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace cg {

struct GlyphMetrics {
  float advance = 0.0f;   // pen movement after the glyph
  float bearingX = 0.0f;  // left edge from the pen
};

// Where a rasterised glyph sits in the atlas and how it sits on the pen position.
struct AtlasGlyph {
  int x = 0, y = 0, width = 0, height = 0;  // atlas pixels (0 size: nothing to draw)
  float offsetX = 0.0f;                     // from the pen to the bitmap's left edge
  float offsetY = 0.0f;                     // from the baseline up to the bitmap's top edge
  float advance = 0.0f;
};

class Font {
 public:
  // The built-in font. Never fails: the font bytes are part of the program.
  static Font& Default();
  // A font from TrueType bytes (kept by the font); an empty pointer when they do not parse.
  static std::unique_ptr<Font> FromBytes(std::vector<unsigned char> ttf);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  float Ascent(float pixelSize) const;      // above the baseline, positive
  float Descent(float pixelSize) const;     // below the baseline, positive
  float LineHeight(float pixelSize) const;  // ascent + descent + line gap
  GlyphMetrics Metrics(char32_t codepoint, float pixelSize) const;
  float Kerning(char32_t left, char32_t right, float pixelSize) const;
  bool HasGlyph(char32_t codepoint) const;
  // False in a build without the rasteriser (platform/ui/ui.cmake not included): metrics are
  // then estimates and no glyph has pixels.
  bool rasterizes() const;

  // Rasterises on first use. Sizes are whole pixels (rounded, 1 to 512). When the atlas is
  // full it starts afresh (every glyph is rasterised again on its next use).
  AtlasGlyph Glyph(char32_t codepoint, float pixelSize);
  // The whole pixel size Glyph draws and advances at for a pixel size.
  static float GlyphSize(float pixelSize);

  int atlasWidth() const { return atlasWidth_; }
  int atlasHeight() const { return atlasHeight_; }
  // atlasWidth x atlasHeight coverage bytes, row after row from the top.
  const std::vector<std::uint8_t>& atlasPixels() const { return atlas_; }
  std::uint64_t version() const { return version_; }
  // How often the atlas started afresh; atlas rects taken before a change are stale.
  int resets() const { return resets_; }

 private:
  Font();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;  // (code point, size) -> glyph
  std::vector<std::uint8_t> atlas_;
  int atlasWidth_ = 1024;
  int atlasHeight_ = 256;
  bool Place(int w, int h, int* x, int* y);
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;  // packing cursor
  std::uint64_t version_ = 1;
  int resets_ = 0;
};

}  // namespace cg
