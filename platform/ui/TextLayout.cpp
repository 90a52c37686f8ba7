// TextLayout.cpp -- greedy line breaking at spaces, alignment and glyph placement.
#include "platform/ui/TextLayout.h"

#include <cmath>

#include "platform/ui/Font.h"

namespace cg {

namespace {

// Turns coloured text runs into glyph quads and caret positions. The runs are first flattened into
// one array of code points, each with its byte offset and colour, so wrapping and kerning carry
// across colour changes. BreakLines cuts that array into index ranges, and Layout walks them from
// the top down, moving a pen along each. The preferred sizes reuse the same breaking without
// placing glyphs, so a measured height matches the laid out one for equal text and settings.
struct Char {
  char32_t cp = 0;
  int byte = 0;  // offset in the plain text
  Color color;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD so nothing is silently lost.
void Decode(std::string_view s, int baseByte, Color color, std::vector<Char>& out) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte gives 0 and is replaced below.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = 0xFFFD;
    if (len > 0 && i + len <= s.size()) {
      // The mask drops the length bits: for 0xC3 0xA9 it leaves 3, and 3 << 6 | 0x29 makes 0xE9.
      cp = len == 1 ? c : c & (0x7F >> len);
      bool ok = true;
      for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2) ok = false;
        cp = (cp << 6) | (cc & 0x3F);
      }
      // Only the lead byte is consumed, so a good character right after a broken sequence is still
      // decoded.
      if (!ok) cp = 0xFFFD, len = 1;
    } else {
      len = 1;
    }
    out.push_back({cp, baseByte + static_cast<int>(i), color});
    i += len;
  }
}

struct Line {
  std::size_t begin = 0, end = 0;  // chars [begin, end), without the "\n"
  float width = 0.0f;              // without trailing spaces
};

// Lines are measured as they are drawn: glyphs advance at the whole pixel size they are
// rasterised at, so a label on a canvas scaled to 17.5 px per em wraps (and centres) at 18 px
// widths instead of running past its rect.
float Advance(Font& font, const std::vector<Char>& chars, std::size_t i, std::size_t lineBegin,
              float px) {
  float a = font.Metrics(chars[i].cp, Font::GlyphSize(px)).advance;
  // A line's first character has no kerning, because its neighbour sits on the line before.
  if (i > lineBegin) a += font.Kerning(chars[i - 1].cp, chars[i].cp, px);
  return a;
}

float MeasureLine(Font& font, const std::vector<Char>& chars, std::size_t b, std::size_t e,
                  float px) {
  // Trailing spaces are left out so they don't shift centred or right-aligned lines.
  while (e > b && chars[e - 1].cp == U' ')
    --e;
  float w = 0.0f;
  for (std::size_t i = b; i < e; ++i)
    w += Advance(font, chars, i, b, px);
  return w;
}

std::vector<Line> BreakLines(Font& font, const std::vector<Char>& chars,
                             const TextLayoutSettings& s) {
  std::vector<Line> lines;
  if (chars.empty()) return lines;
  float px = s.pixelSize;
  std::size_t begin = 0;
  std::size_t lastSpace = std::string::npos;  // index of the last space in the line
  float width = 0.0f;
  std::size_t i = 0;
  while (i < chars.size()) {
    char32_t cp = chars[i].cp;
    if (cp == U'\n') {
      lines.push_back({begin, i, MeasureLine(font, chars, begin, i, px)});
      begin = ++i;
      lastSpace = std::string::npos;
      width = 0.0f;
      continue;
    }
    float a = Advance(font, chars, i, begin, px);
    // Spaces never start a new line; they hang past the edge. Requiring i > begin keeps at least
    // one character on each line, so the loop advances even when the width is smaller than a
    // glyph. The 0.01 absorbs float rounding.
    if (s.wrapWidth > 0.0f && cp != U' ' && i > begin && width + a > s.wrapWidth + 0.01f) {
      // The cut falls after the last space, which stays on the old line; a word too long for the
      // line is split before character i.
      std::size_t cut = lastSpace != std::string::npos ? lastSpace + 1 : i;
      lines.push_back({begin, cut, MeasureLine(font, chars, begin, cut, px)});
      begin = cut;
      lastSpace = std::string::npos;
      width = 0.0f;
      // The characters carried over are measured again from the new line start, where the first
      // one loses its kerning.
      for (std::size_t k = begin; k < i; ++k)
        width += Advance(font, chars, k, begin, px);
      continue;  // place chars[i] again on the new line
    }
    if (cp == U' ') lastSpace = i;
    width += a;
    ++i;
  }
  // Text ending in "\n" gets an empty last line here, so "a\n" counts as two.
  lines.push_back({begin, chars.size(), MeasureLine(font, chars, begin, chars.size(), px)});
  return lines;
}

std::vector<Char> Flatten(const std::vector<TextRun>& runs) {
  std::vector<Char> chars;
  int byte = 0;
  for (const TextRun& r : runs) {
    Decode(r.text, byte, r.color, chars);
    byte += static_cast<int>(r.text.size());
  }
  return chars;
}

float BlockHeight(Font& font, std::size_t lineCount, const TextLayoutSettings& s) {
  if (lineCount == 0) return 0.0f;
  float lh = font.LineHeight(s.pixelSize);
  // Spacing applies only between lines: three lines of height 20 at spacing 1.5 take 20 + 2 * 30 =
  // 80.
  return lh + (lineCount - 1) * lh * s.lineSpacing;
}

}  // namespace

Vector2 TextLayoutResult::CaretPosition(int byteIndex) const {
  if (carets.empty()) return Vector2();
  // Slots are in byte order. At a wrap, the end of one line and the start of the next share an
  // offset, and the earlier line's end wins. An index past the last slot gets the last one.
  for (const auto& [b, p] : carets)
    if (b >= byteIndex) return p;
  return carets.back().second;
}

TextLayoutResult TextLayout::Layout(Font& font, const std::vector<TextRun>& runs,
                                    const TextLayoutSettings& s, Rect rect) {
  TextLayoutResult out;
  std::vector<Char> chars = Flatten(runs);
  std::vector<Line> lines = BreakLines(font, chars, s);
  float px = s.pixelSize;
  out.lineHeight = font.LineHeight(px);
  out.height = BlockHeight(font, lines.size(), s);
  float ascent = font.Ascent(px);

  // The anchors count row by row in threes: value 7 gives row 2, column 1.
  int row = static_cast<int>(s.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  int col = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
  // Empty text is aligned as if it had one line, so its caret stands where the first character
  // would go.
  float blockHeight = lines.empty() ? out.lineHeight : out.height;
  // For the middle row, a block of 40 in a rect of height 100 at y 0 has its top at 70, leaving 30
  // above and below.
  float top = row == 0   ? rect.yMax()
              : row == 1 ? rect.y + (rect.height + blockHeight) * 0.5f
                         : rect.y + blockHeight;
  int endByte = 0;
  for (const TextRun& r : runs)
    endByte += static_cast<int>(r.text.size());

  auto lineLeft = [&](float w) {
    float x = col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - w) * 0.5f : rect.xMax() - w;
    return std::round(x);
  };

  if (lines.empty()) {
    float baseline = std::round(top - ascent);
    out.carets.push_back({0, Vector2(lineLeft(0.0f), baseline - font.Descent(px))});
    return out;
  }

  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    // Each baseline is rounded from the unrounded top, so rounding errors don't add up down the
    // block.
    float baseline = std::round(top - ascent - li * out.lineHeight * s.lineSpacing);
    float pen = lineLeft(line.width);
    TextLine tl;
    // The line after a final "\n" begins past the last character, so it takes the total byte
    // count.
    tl.firstByte = line.begin < chars.size() ? chars[line.begin].byte : endByte;
    tl.endByte = line.end < chars.size() ? chars[line.end].byte : endByte;
    tl.width = line.width;
    tl.baseline = baseline;
    tl.left = pen;
    out.lines.push_back(tl);
    out.width = std::max(out.width, line.width);
    float caretY = baseline - font.Descent(px);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      // The caret slot is recorded before kerning moves the pen, so it lies where the previous
      // advance ended.
      out.carets.push_back({chars[i].byte, Vector2(pen, caretY)});
      if (i > line.begin) pen += font.Kerning(chars[i - 1].cp, chars[i].cp, px);
      AtlasGlyph g = font.Glyph(chars[i].cp, px);
      // A glyph with no pixels adds no quad, but the pen still advances.
      if (g.width > 0 && g.height > 0) {
        GlyphQuad q;
        float x = std::round(pen + g.offsetX);
        float y = baseline + g.offsetY - g.height;
        q.rect = Rect(x, y, static_cast<float>(g.width), static_cast<float>(g.height));
        q.atlasRect = Rect(static_cast<float>(g.x), static_cast<float>(g.y),
                           static_cast<float>(g.width), static_cast<float>(g.height));
        q.color = chars[i].color;
        q.byteIndex = chars[i].byte;
        out.glyphs.push_back(q);
      }
      pen += g.advance;
    }
    // The caret slot after the line's last character (before its "\n" or a wrap).
    out.carets.push_back({tl.endByte, Vector2(pen, caretY)});
  }
  return out;
}

float TextLayout::PreferredHeight(Font& font, std::string_view plainText,
                                  const TextLayoutSettings& s) {
  std::vector<Char> chars;
  Decode(plainText, 0, Color(), chars);
  return BlockHeight(font, BreakLines(font, chars, s).size(), s);
}

float TextLayout::PreferredWidth(Font& font, std::string_view plainText,
                                 const TextLayoutSettings& s) {
  std::vector<Char> chars;
  Decode(plainText, 0, Color(), chars);
  // A wrap width of 0 turns wrapping off, leaving breaks only at "\n".
  TextLayoutSettings noWrap = s;
  noWrap.wrapWidth = 0.0f;
  float w = 0.0f;
  for (const Line& l : BreakLines(font, chars, noWrap))
    w = std::max(w, l.width);
  return w;
}

}  // namespace cg
