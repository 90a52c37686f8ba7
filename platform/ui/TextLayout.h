// TextLayout.h -- lays coloured text out into lines and positioned glyph quads.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RichText.h"

namespace cg {

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextLayoutSettings {
  float pixelSize = 14.0f;
  float wrapWidth = 0.0f;  // 0 or less: no wrapping (lines break only at "\n")
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

struct GlyphQuad {
  Rect rect;       // pixels, origin bottom-left, placed in the layout's rect
  Rect atlasRect;  // the glyph's pixels in the font atlas: x across, y down from its top row
  Color color;
  int byteIndex = 0;  // offset of the glyph's first byte in the plain (tag-free) text
};

struct TextLine {
  int firstByte = 0;  // into the plain text
  int endByte = 0;
  float width = 0.0f;
  float baseline = 0.0f;  // y of the baseline, pixels, in the layout's rect
  float left = 0.0f;      // x where the line starts after alignment
};

struct TextLayoutResult {
  std::vector<GlyphQuad> glyphs;
  std::vector<TextLine> lines;
  float width = 0.0f;   // the widest line
  float height = 0.0f;  // lines x line height x spacing (0 for no text)
  float lineHeight = 0.0f;
  // The caret's bottom point before the character at byteIndex of the plain text (the end
  // of the text for an index past it); it stands lineHeight tall.
  Vector2 CaretPosition(int byteIndex) const;
  // Every character boundary: plain-text byte index and caret bottom point, in text order.
  std::vector<std::pair<int, Vector2>> carets;
};

class TextLayout {
 public:
  // Lays `runs` out inside `rect` (pixels). Wrapping breaks at spaces, and inside a word
  // only when the word alone is wider than the line. Glyphs are rasterised into the font's
  // atlas as they are placed.
  static TextLayoutResult Layout(Font& font, const std::vector<TextRun>& runs,
                                 const TextLayoutSettings& settings, Rect rect);
  // Height and width the text needs, without placing glyphs (no atlas change).
  static float PreferredHeight(Font& font, std::string_view plainText, const TextLayoutSettings& s);
  static float PreferredWidth(Font& font, std::string_view plainText, const TextLayoutSettings& s);
};

}  // namespace cg
