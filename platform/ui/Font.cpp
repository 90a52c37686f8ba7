// Font.cpp -- glyph metrics and rasterisation through stb_truetype, and the shelf-packed atlas.
#include "platform/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "platform/core/Log.h"

#if CG_UI_EMBEDDED_FONT
#include <stb_truetype.h>
#endif

namespace cg {

#if CG_UI_EMBEDDED_FONT
extern const unsigned char kEmbeddedFontData[];
extern const std::size_t kEmbeddedFontSize;
#endif

namespace {
// The height starts at 256 and doubles, so it reaches this limit after four doublings.
constexpr int kMaxAtlasHeight = 4096;
constexpr int kPadding = 1;  // empty pixels between glyphs, so bilinear filtering never bleeds

int WholeSize(float pixelSize) {
  // Rounds to the nearest whole size and then clamps: 14.5 becomes 15, 0.2 becomes 1 and 900
  // becomes 512.
  return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
}
}  // namespace

#if CG_UI_EMBEDDED_FONT
struct Font::Impl {
  std::vector<unsigned char> bytes;  // empty for the built-in font, which stays in the binary
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
  float emScale = 0.0f;                      // pixels per font unit at a size of 1
  // Text is laid out every frame: look-ups in the font's tables are cached, in font units.
  struct Metric {
    int glyph = 0, advance = 0, lsb = 0;
  };
  // The caches are mutable because the const metric methods fill them on first use. Entries do not
  // depend on the pixel size, so one look-up serves every size.
  mutable std::unordered_map<char32_t, Metric> metrics;
  mutable std::unordered_map<std::uint64_t, int> kerning;

  float Scale(float pixelSize) const { return emScale * pixelSize; }
  bool Init(const unsigned char* data) {
    int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&info, data, offset)) return false;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // The scale is taken for an em of one pixel. Scale() can then multiply it by any size, as
    // glyph dimensions grow linearly with it.
    emScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    return true;
  }
  const Metric& Get(char32_t cp) const {
    auto it = metrics.find(cp);
    if (it != metrics.end()) return it->second;
    Metric m;
    // The font library returns glyph 0 for a code point the font lacks. That answer is cached like
    // any other, and HasGlyph tests for it.
    m.glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    stbtt_GetGlyphHMetrics(&info, m.glyph, &m.advance, &m.lsb);
    return metrics.emplace(cp, m).first->second;
  }
  int Kern(char32_t a, char32_t b) const {
    // The left code point fills the upper 32 bits, so a pair and its reverse have separate
    // entries, as their kerning may differ.
    std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) | b;
    auto it = kerning.find(key);
    if (it != kerning.end()) return it->second;
    int k = stbtt_GetGlyphKernAdvance(&info, Get(a).glyph, Get(b).glyph);
    kerning.emplace(key, k);
    return k;
  }
};
#else
// Built without the rasteriser (ui.cmake not included): approximate metrics, no glyph pixels.
struct Font::Impl {
  std::vector<unsigned char> bytes;
};
#endif

Font::Font() : impl_(std::make_unique<Impl>()) {
  atlas_.assign(static_cast<std::size_t>(atlasWidth_) * atlasHeight_, 0);
}
Font::~Font() = default;

Font& Font::Default() {
  // The font is created once, on first use, and never deleted, so code that runs during program
  // exit can still use it.
  static Font* font = [] {
    auto* f = new Font();
#if CG_UI_EMBEDDED_FONT
    if (!f->impl_->Init(kEmbeddedFontData)) Log::Error("The built-in font does not parse");
#else
    Log::Warning(
        "Built without the font rasteriser: text has approximate metrics and is not drawn");
#endif
    return f;
  }();
  return *font;
}

std::unique_ptr<Font> Font::FromBytes(std::vector<unsigned char> ttf) {
#if CG_UI_EMBEDDED_FONT
  std::unique_ptr<Font> f(new Font());
  // The bytes move into the font before parsing, because stbtt_fontinfo keeps a pointer to them
  // and they must live as long as it does.
  f->impl_->bytes = std::move(ttf);
  if (f->impl_->bytes.empty() || !f->impl_->Init(f->impl_->bytes.data())) return nullptr;
  return f;
#else
  (void)ttf;
  return nullptr;
#endif
}

#if CG_UI_EMBEDDED_FONT
float Font::Ascent(float px) const {
  return impl_->ascent * impl_->Scale(px);
}
float Font::Descent(float px) const {
  // The font's descent is negative below the baseline, so it is negated here to give a positive
  // distance. LineHeight subtracts it for the same reason.
  return -impl_->descent * impl_->Scale(px);
}
float Font::LineHeight(float px) const {
  return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(px);
}

GlyphMetrics Font::Metrics(char32_t cp, float px) const {
  const Impl::Metric& m = impl_->Get(cp);
  float s = impl_->Scale(px);
  return {m.advance * s, m.lsb * s};
}

float Font::Kerning(char32_t left, char32_t right, float px) const {
  return impl_->Kern(left, right) * impl_->Scale(px);
}

bool Font::HasGlyph(char32_t cp) const {
  return impl_->Get(cp).glyph != 0;
}
bool Font::rasterizes() const {
  return true;
}
#else
float Font::Ascent(float px) const {
  // The estimates fit together: 0.93 for the ascent and 0.24 for the descent add up to the 1.17
  // line height, with no line gap.
  return px * 0.93f;
}
float Font::Descent(float px) const {
  return px * 0.24f;
}
float Font::LineHeight(float px) const {
  return px * 1.17f;
}
GlyphMetrics Font::Metrics(char32_t cp, float px) const {
  return {cp == U' ' ? px * 0.32f : px * 0.6f, 0.0f};
}
float Font::Kerning(char32_t, char32_t, float) const {
  return 0.0f;
}
bool Font::HasGlyph(char32_t cp) const {
  return cp >= 0x20;
}
bool Font::rasterizes() const {
  return false;
}
#endif

// Glyphs are placed left to right on a shelf as tall as its tallest glyph. Nothing is ever freed
// singly; space comes back only when Glyph starts the atlas afresh. On failure x and y are left
// unwritten.
bool Font::Place(int w, int h, int* x, int* y) {
  if (w + 2 * kPadding > atlasWidth_) return false;
  // With a width of 1024 and the cursor at 1000, a glyph 30 wide would end at 1031 with its
  // padding, so a new shelf starts below the tallest glyph of this one.
  if (shelfX_ + w + kPadding > atlasWidth_) {
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = kPadding;
    shelfHeight_ = 0;
  }
  while (shelfY_ + h + kPadding > atlasHeight_) {
    if (atlasHeight_ >= kMaxAtlasHeight) return false;
    atlasHeight_ *= 2;
    // Only the height grows. The row length stays the same, so pixels already stored keep their
    // coordinates and earlier glyph rects remain valid.
    atlas_.resize(static_cast<std::size_t>(atlasWidth_) * atlasHeight_, 0);
  }
  *x = shelfX_;
  *y = shelfY_;
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

float Font::GlyphSize(float pixelSize) {
  return static_cast<float>(WholeSize(pixelSize));
}

AtlasGlyph Font::Glyph(char32_t cp, float pixelSize) {
  int size = WholeSize(pixelSize);
  // The key uses the rounded size, so requests for 14.2 and 14.4 share one entry and one bitmap.
  std::uint64_t key = (static_cast<std::uint64_t>(cp) << 32) | static_cast<std::uint32_t>(size);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  AtlasGlyph g;
  g.advance = Metrics(cp, static_cast<float>(size)).advance;
#if CG_UI_EMBEDDED_FONT
  int glyph = impl_->Get(cp).glyph;
  float s = impl_->Scale(static_cast<float>(size));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The box is relative to the pen on the baseline, with y pointing down. A top of -10 and a
  // bottom of 2 give a height of 12, and offsetY becomes 10, the distance up to the top edge.
  stbtt_GetGlyphBitmapBox(&impl_->info, glyph, s, s, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  // A glyph without an outline, such as a space, has an empty box. It takes no atlas room but is
  // still cached with its advance.
  if (w > 0 && h > 0) {
    int ax = 0, ay = 0;
    if (!Place(w, h, &ax, &ay)) {
      // Full: start afresh. Rare (thousands of glyphs); costs one re-upload.
      glyphs_.clear();
      // The count tells holders of older atlas rects that those now point at cleared or reused
      // pixels.
      ++resets_;
      atlasHeight_ = 256;
      atlas_.assign(static_cast<std::size_t>(atlasWidth_) * atlasHeight_, 0);
      shelfX_ = shelfY_ = kPadding;
      shelfHeight_ = 0;
      if (!Place(w, h, &ax, &ay)) return g;  // wider than the atlas: drawn as nothing
    }
    // The atlas width is passed as the stride, so each bitmap row lands one atlas row below the
    // last, inside the rect that Place reserved.
    stbtt_MakeGlyphBitmap(&impl_->info,
                          atlas_.data() + static_cast<std::size_t>(ay) * atlasWidth_ + ax, w, h,
                          atlasWidth_, s, s, glyph);
    g.x = ax;
    g.y = ay;
    g.width = w;
    g.height = h;
    g.offsetX = static_cast<float>(x0);
    g.offsetY = static_cast<float>(-y0);
    // The version rises only after new pixels are written, which tells a renderer to upload the
    // atlas again. A cached or empty glyph leaves it unchanged.
    ++version_;
  }
#endif
  glyphs_.emplace(key, g);
  return g;
}

}  // namespace cg
