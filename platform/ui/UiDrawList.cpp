// UiDrawList.cpp -- walks the canvases in drawing order and emits their quads.
#include "platform/ui/UiDrawList.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiWalker.h"

namespace cg {

// Turns a scene's canvases into one ordered list of coloured or textured quads. A Builder first
// gathers tints, hidden check marks and open dropdowns, then walks the canvases and emits quads
// node by node, and last appends the open lists so that they land on top. Glyph quads carry atlas
// pixels until the end, when a loop divides them by the final atlas size. Laid-out labels persist
// between builds in a shared cache, stamped with a generation number that shows which were drawn.
// BuildUiDrawList runs a second pass when the font atlas was reset during the first.
UiQuad UiQuad::Make(Rect rect, Color color, UiTexture texture, Rect uv) {
  UiQuad q;
  q.rect = rect;
  q.color = color;
  q.texture = texture;
  q.corners = {Vector2(rect.xMin(), rect.yMin()), Vector2(rect.xMax(), rect.yMin()),
               Vector2(rect.xMax(), rect.yMax()), Vector2(rect.xMin(), rect.yMax())};
  // Same corner order as `corners`. V grows downwards, so the bottom corners take uv.y +
  // uv.height: the default window gives bottom-left (0, 1) and top-left (0, 0).
  q.uvs = {Vector2(uv.x, uv.y + uv.height), Vector2(uv.x + uv.width, uv.y + uv.height),
           Vector2(uv.x + uv.width, uv.y), Vector2(uv.x, uv.y)};
  return q;
}

namespace {

// In canvas units; callers multiply by unitScale to get pixels.
constexpr float kDefaultFontSize = 14.0f;
const Color kBoxColor{0.2f, 0.2f, 0.2f, 1.0f};
const Color kDefaultTextColor{0.196f, 0.196f, 0.196f, 1.0f};

// Component by component, alpha included, so white leaves the other colour unchanged and a
// half-transparent tint halves the opacity.
Color Multiply(Color a, Color b) {
  return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// Last frame's glyphs of each label, by label (an entry also checks every input, so a new
// label at a dead one's address cannot pick up stale glyphs).
struct TextCache {
  std::string text;
  Color color;
  bool richText = true;
  Rect rect;
  TextLayoutSettings settings;
  // The font's reset count when the glyphs were laid out, -1 before that. After a reset the stored
  // atlas rects no longer point at the right pixels.
  int resets = -1;
  std::vector<GlyphQuad> glyphs;
  // Generation of the last Builder that drew the label; Build() erases entries that do not carry
  // its own number.
  std::uint64_t used = 0;
};

// Shared by all scenes and not locked, so builds must not overlap. Building one scene also drops
// the cached labels of another, which are then laid out afresh.
std::unordered_map<const Text*, TextCache>& Cache() {
  static std::unordered_map<const Text*, TextCache> cache;
  return cache;
}

std::uint64_t g_generation = 0;

// Good for one Build(): tints accumulate in the members and the quads are moved out at the end, so
// a repeat pass needs a new Builder.
class Builder {
 public:
  explicit Builder(Scene& scene)
      : scene_(scene), font_(Font::Default()), generation_(++g_generation) {}

  std::vector<UiQuad> Build() {
    // Tints and hidden check marks first: a selectable may tint a graphic drawn before it.
    std::vector<Dropdown*> open;
    UiWalker::ForEachObject(scene_, [&](GameObject& go) {
      Graphic* own = nullptr;
      for (const auto& c : go.components()) {
        UiKind kind = UiKindOf(*c);
        // Relies on the order of UiKind: the kinds from Image to Graphic must all be Graphic
        // subclasses for the cast to hold. The first one found is kept.
        if (!own && kind >= UiKind::Image && kind <= UiKind::Graphic)
          own = static_cast<Graphic*>(c.get());
      }
      for (const auto& c : go.components()) {
        UiKind kind = UiKindOf(*c);
        // Also relies on the enum order: Toggle and the kinds after it are cast to Selectable
        // below.
        if (kind < UiKind::Toggle) continue;
        auto* s = static_cast<Selectable*>(c.get());
        Graphic* g = s->targetGraphic ? s->targetGraphic.get() : own;
        // Selectables that share a graphic multiply their tints: two at 0.5 give 0.25. The count
        // check makes the first one start from white.
        if (g) tints_[g] = Multiply(tints_.count(g) ? tints_[g] : Color::white(), s->CurrentTint());
        if (kind == UiKind::Toggle) {
          auto* t = static_cast<Toggle*>(s);
          if (!t->isOn && t->graphic) hidden_.insert(t->graphic.get());
        }
        if (kind == UiKind::Dropdown && static_cast<Dropdown*>(s)->expanded())
          open.push_back(static_cast<Dropdown*>(s));
      }
    });
    UiWalker::Walk(scene_, [this](const UiNode& n) { Visit(n); });
    // After the walk, so an open list covers widgets that come later in the hierarchy.
    for (Dropdown* d : open)
      OpenList(*d);
    // Labels not drawn this time are dropped from the cache.
    std::erase_if(Cache(), [this](const auto& e) { return e.second.used != generation_; });
    // Atlas rects become UVs only now, after the atlas has taken every glyph of the frame.
    float w = static_cast<float>(font_.atlasWidth()), h = static_cast<float>(font_.atlasHeight());
    for (UiQuad& q : quads_) {
      // Other quads already hold fractions. With an atlas 512 pixels wide, a glyph edge at x = 128
      // becomes u = 0.25.
      if (q.texture != UiTexture::FontAtlas) continue;
      for (Vector2& uv : q.uvs)
        uv = Vector2(uv.x / w, uv.y / h);
    }
    return std::move(quads_);
  }

 private:
  // Stamps the current node's clip on the quad, so clipped_ and clip_ must be set beforehand.
  // Rotation moves only the corners; q.rect stays unrotated.
  void Add(UiQuad q, float rotation, Vector2 pivot) {
    q.clipped = clipped_;
    q.clip = clip_;
    // A rotated quad is kept even when its rect misses the clip, because the rect does not tell
    // where the turned corners lie.
    if (clipped_ && Rect::Intersect(q.rect, clip_).width <= 0.0f && rotation == 0.0f) return;
    if (rotation != 0.0f) {
      float r = rotation * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
      for (Vector2& p : q.corners) {
        Vector2 d = p - pivot;
        // Counter-clockwise with y up: at 90 degrees an offset of (1, 0) becomes (0, 1).
        p = pivot + Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
      }
    }
    quads_.push_back(std::move(q));
  }

  Color Tinted(const Graphic& g) const {
    auto it = tints_.find(&g);
    return it == tints_.end() ? g.color : Multiply(g.color, it->second);
  }

  // Uncached path for text that widgets draw themselves. layoutOut hands back the layout, which
  // DrawInputField needs to place its caret.
  void AddText(const std::vector<TextRun>& runs, TextLayoutSettings s, Rect rect, Color tint,
               float rotation, Vector2 pivot, TextLayoutResult* layoutOut = nullptr) {
    TextLayoutResult layout = TextLayout::Layout(font_, runs, s, rect);
    for (const GlyphQuad& g : layout.glyphs) {
      // UVs in atlas pixels for now; Build() divides by the final atlas size.
      UiQuad q = UiQuad::Make(g.rect, Multiply(g.color, tint), UiTexture::FontAtlas, g.atlasRect);
      Add(std::move(q), rotation, pivot);
    }
    if (layoutOut) *layoutOut = std::move(layout);
  }

  void Visit(const UiNode& n) {
    clipped_ = n.clipped;
    clip_ = n.clip;
    GameObject& go = *n.object;
    float unitScale = n.childScale.y;
    // A mask that hides its graphic suppresses only this object's own graphics; the children
    // arrive as nodes of their own.
    bool hideOwn = false;
    if (n.masks)
      if (auto* mask = go.GetComponent<Mask>()) hideOwn = !mask->showMaskGraphic;
    Toggle* toggle = nullptr;
    Dropdown* dropdown = nullptr;
    InputField* field = nullptr;
    // Graphics are emitted at once, in component order. Widgets are only remembered here and drawn
    // after the loop, so their built-in parts lie over the object's graphics.
    for (const auto& c : go.components()) {
      UiKind kind = UiKindOf(*c);
      switch (kind) {
        case UiKind::Image:
        case UiKind::RawImage:
        case UiKind::Text: {
          auto& g = static_cast<Graphic&>(*c);
          if (!g.enabled || hideOwn || hidden_.count(&g)) break;
          if (kind == UiKind::Image)
            DrawImage(static_cast<Image&>(g), n.rect, n.rotation, n.pivot);
          else if (kind == UiKind::Text)
            DrawText(static_cast<Text&>(g), n.rect, unitScale, n.rotation, n.pivot);
          else
            DrawRawImage(static_cast<RawImage&>(g), n.rect, n.rotation, n.pivot);
          break;
        }
        case UiKind::Toggle:
          if (static_cast<Toggle&>(*c).enabled) toggle = static_cast<Toggle*>(c.get());
          break;
        case UiKind::Dropdown:
          if (static_cast<Dropdown&>(*c).enabled) dropdown = static_cast<Dropdown*>(c.get());
          break;
        case UiKind::InputField:
          if (static_cast<InputField&>(*c).enabled) field = static_cast<InputField*>(c.get());
          break;
        default:
          break;
      }
    }
    if (toggle && !toggle->graphic) DrawDefaultToggle(*toggle, n.rect);
    if (dropdown) DrawDropdown(*dropdown, n.rect, unitScale);
    if (field) DrawInputField(*field, n.rect, unitScale);
  }

  void DrawImage(const Image& img, Rect rect, float rotation, Vector2 pivot) {
    Rect uv(0, 0, 1, 1);
    // Rect and UV window are cut by the same fraction, so the picture is cropped and not squeezed.
    if (img.type == Image::ImageType::Filled) {
      float a = Mathf::Clamp01(img.fillAmount);
      if (a <= 0.0f) return;
      if (img.fillMethod == Image::FillMethod::Horizontal) {
        // Keeps the right part: width 200 at fill 0.25 moves x by 150, leaves width 50 and shows u
        // from 0.75 to 1.
        if (img.fillOrigin == 1) {
          rect.x += rect.width * (1 - a);
          uv.x = 1 - a;
        }
        rect.width *= a;
        uv.width = a;
      } else {
        // Origin 1 keeps the top part, which starts at v = 0 because V runs down. Otherwise the
        // bottom part stays: fill 0.25 shows v from 0.75 to 1.
        if (img.fillOrigin == 1) {
          rect.y += rect.height * (1 - a);
          uv.y = 0;
        } else {
          uv.y = 1 - a;
        }
        rect.height *= a;
        uv.height = a;
      }
    }
    UiQuad q = UiQuad::Make(rect, Tinted(img),
                            img.sprite.empty() ? UiTexture::None : UiTexture::Sprite, uv);
    q.sprite = img.sprite;
    Add(std::move(q), rotation, pivot);
  }

  // With uvPosition.y 0 and uvSize.y 0.25 the window starts at v = 0.75, the bottom quarter of the
  // image.
  void DrawRawImage(const RawImage& img, Rect rect, float rotation, Vector2 pivot) {
    // uvPosition is from the image's bottom; the list's UVs run down from its top row.
    Rect uv(img.uvPosition.x, 1.0f - img.uvPosition.y - img.uvSize.y, img.uvSize.x, img.uvSize.y);
    UiQuad q = UiQuad::Make(rect, Tinted(img),
                            img.texture.empty() ? UiTexture::None : UiTexture::Sprite, uv);
    q.sprite = img.texture;
    Add(std::move(q), rotation, pivot);
  }

  // unitScale includes the label's own scale, so glyphs grow with a scaled label. A label
  // whose text, style and rect did not change reuses last frame's glyphs.
  void DrawText(const Text& text, Rect rect, float unitScale, float rotation, Vector2 pivot) {
    TextLayoutSettings s = text.LayoutSettings(unitScale);
    if (text.wrap) s.wrapWidth = rect.width;
    auto it = tints_.find(&text);
    // The tint is applied while emitting and is not part of the cached state, so a hover or press
    // change needs no new layout.
    Color tint = it == tints_.end() ? Color::white() : it->second;
    TextCache& cache = Cache()[&text];
    // Stamped on a cache hit too; otherwise Build() would erase the entry at the end of this pass.
    cache.used = generation_;
    bool same =
        cache.resets == font_.resets() && cache.text == text.text && cache.color == text.color &&
        cache.richText == text.richText && cache.rect == rect &&
        cache.settings.pixelSize == s.pixelSize && cache.settings.wrapWidth == s.wrapWidth &&
        cache.settings.lineSpacing == s.lineSpacing && cache.settings.alignment == s.alignment;
    if (!same) {
      cache.text = text.text;
      cache.color = text.color;
      cache.richText = text.richText;
      cache.rect = rect;
      cache.settings = s;
      // Read before Layout, which may itself reset the atlas. The stored count is then behind the
      // font's, and the next pass lays the label out again.
      cache.resets = font_.resets();
      cache.glyphs = TextLayout::Layout(font_, text.Runs(), s, rect).glyphs;
    }
    // All shadow glyphs go in before the first face glyph, so a letter's shadow cannot fall on its
    // neighbour. The shadow has one colour, whatever the rich text colours are.
    if (text.shadowColor.a > 0.0f) {
      const Vector2 by = text.shadowOffset * unitScale;
      const Color shadow = Multiply(text.shadowColor, tint);
      for (const GlyphQuad& g : cache.glyphs) {
        const Rect r(g.rect.x + by.x, g.rect.y + by.y, g.rect.width, g.rect.height);
        Add(UiQuad::Make(r, shadow, UiTexture::FontAtlas, g.atlasRect), rotation, pivot);
      }
    }
    for (const GlyphQuad& g : cache.glyphs)
      Add(UiQuad::Make(g.rect, Multiply(g.color, tint), UiTexture::FontAtlas, g.atlasRect),
          rotation, pivot);
  }

  // Nested squares, centred vertically at the left edge. A rect of 100 x 20 gives a box of 20, an
  // inset of 2.4 and a check mark 8.8 wide.
  void DrawDefaultToggle(const Toggle& t, Rect rect) {
    float side = std::min(rect.width, rect.height);
    Rect box(rect.x, rect.y + (rect.height - side) * 0.5f, side, side);
    Add(UiQuad::Make(box, Multiply(kBoxColor, t.CurrentTint())), 0, {});
    // At least one pixel, so that a tiny box keeps its border.
    float inset = std::max(1.0f, side * 0.12f);
    Rect inner(box.x + inset, box.y + inset, box.width - 2 * inset, box.height - 2 * inset);
    Add(UiQuad::Make(inner, Multiply(Color::white(), t.CurrentTint())), 0, {});
    if (t.isOn) {
      float in2 = side * 0.28f;
      Add(UiQuad::Make(Rect(box.x + in2, box.y + in2, box.width - 2 * in2, box.height - 2 * in2),
                       kBoxColor),
          0, {});
    }
  }

  void DrawDropdown(const Dropdown& d, Rect rect, float unitScale) {
    float arrowSize = rect.height * 0.5f;
    if (!d.captionText) {
      TextLayoutSettings s;
      s.pixelSize = kDefaultFontSize * unitScale;
      s.alignment = TextAnchor::MiddleLeft;
      // Leaves 10 units at each side plus the arrow. For 160 x 30 at scale 1 the caption spans x
      // 10 to 135 and the arrow 137 to 152.
      Rect area(rect.x + 10 * unitScale, rect.y,
                std::max(0.0f, rect.width - 20 * unitScale - arrowSize), rect.height);
      std::string caption = d.captionString();
      if (!caption.empty())
        AddText({TextRun{caption, kDefaultTextColor}}, s, area, d.CurrentTint(), 0, {});
    }
    TextLayoutSettings a;
    a.pixelSize = arrowSize;
    a.alignment = TextAnchor::MiddleCenter;
    Rect arrowRect(rect.xMax() - arrowSize - 8 * unitScale, rect.y, arrowSize, rect.height);
    AddText({TextRun{d.expanded() ? "\xE2\x96\xB2" : "\xE2\x96\xBC", d.arrowColor}}, a, arrowRect,
            d.CurrentTint(), 0, {});
  }

  void OpenList(const Dropdown& d) {
    // Build() collects dropdowns by expanded() alone, so activity is checked here.
    if (!d.isActiveAndEnabled() || d.options.empty()) return;
    // clip_ still belongs to the last node walked; clearing the flag also lets the list extend
    // beyond a mask around its dropdown.
    clipped_ = false;
    float unitScale = RectTransform::ChildUnitsToPixelsOf(d.gameObject()).y;
    for (int i = 0; i < static_cast<int>(d.options.size()); ++i) {
      Rect row = d.ItemScreenRect(i);
      Add(UiQuad::Make(row, i == d.value ? d.listChosenColor : d.listColor), 0, {});
      TextLayoutSettings s;
      s.pixelSize = static_cast<float>(d.listFontSize) * unitScale;
      s.alignment = TextAnchor::MiddleLeft;
      Rect area(row.x + 10 * unitScale, row.y, std::max(0.0f, row.width - 20 * unitScale),
                row.height);
      AddText({TextRun{d.options[i], d.listTextColor}}, s, area, Color::white(), 0, {});
    }
  }

  void DrawInputField(const InputField& f, Rect rect, float unitScale) {
    const Text* label = f.textComponent.get();
    TextLayoutResult layout;
    Color caretColor = kDefaultTextColor;
    if (label && label->gameObject().activeInHierarchy()) {
      // The label draws itself in its own place in the hierarchy; only the caret is ours.
      if (!f.isFocused()) return;
      // Scale, settings and wrap width must follow what DrawText uses for the label, or the caret
      // drifts away from the glyphs.
      float scale = RectTransform::ChildUnitsToPixelsOf(label->gameObject()).y;
      TextLayoutSettings s = label->LayoutSettings(scale);
      Rect lr = RectTransform::ScreenRectOf(label->gameObject());
      if (label->wrap) s.wrapWidth = lr.width;
      // Glyphs are not added: only the caret position is wanted.
      layout = TextLayout::Layout(font_, {TextRun{f.DisplayText(), label->color}}, s, lr);
      caretColor = label->color;
    } else {
      TextLayoutSettings s;
      s.pixelSize = kDefaultFontSize * unitScale;
      s.alignment = TextAnchor::MiddleLeft;
      Rect area(rect.x + 10 * unitScale, rect.y, std::max(0.0f, rect.width - 20 * unitScale),
                rect.height);
      std::string shown = f.DisplayText();
      // An empty field is still laid out, with no runs, because the caret takes its position and
      // height from `layout`.
      if (!shown.empty())
        AddText({TextRun{shown, kDefaultTextColor}}, s, area, Color::white(), 0, {}, &layout);
      else
        layout = TextLayout::Layout(font_, {}, s, area);
      if (!f.isFocused()) return;
    }
    World* world = World::CurrentOrNull();
    float t = world ? static_cast<float>(world->time().realtimeSinceStartup) : 0.0f;
    // Visible in the first half of each period: at rate 1, shown at t = 1.3 and hidden at 1.7. A
    // rate of 0 or less keeps it steady, as does having no world, where t is 0.
    if (f.caretBlinkRate > 0.0f && std::fmod(t * f.caretBlinkRate, 1.0f) >= 0.5f) return;
    // Display text has one byte per character for hidden content; map the caret across.
    int displayIndex = f.caretPosition();
    if (f.contentType == InputField::ContentType::Password ||
        f.contentType == InputField::ContentType::Pin) {
      int count = 0;
      // Skips UTF-8 continuation bytes (10xxxxxx), so it counts characters: a two-byte letter and
      // a digit before a caret at byte 3 give index 2. The size check covers a caret past the end.
      for (int i = 0; i < f.caretPosition() && i < static_cast<int>(f.text.size()); ++i)
        if ((static_cast<unsigned char>(f.text[i]) & 0xC0) != 0x80) ++count;
      displayIndex = count;
    }
    Vector2 p = layout.CaretPosition(displayIndex);
    // Whole pixels, never below one: scale 1.5 gives 2, scale 0.4 gives 1.
    float width = std::max(1.0f, std::round(unitScale));
    Add(UiQuad::Make(Rect(p.x, p.y, width, layout.lineHeight), caretColor), 0, {});
  }

  Scene& scene_;
  Font& font_;
  std::uint64_t generation_;
  std::vector<UiQuad> quads_;
  // Product of the tints aimed at each graphic; one without an entry is drawn in its own colour.
  std::unordered_map<const Graphic*, Color> tints_;
  std::unordered_set<const Graphic*> hidden_;
  bool clipped_ = false;
  Rect clip_;
};

}  // namespace

std::vector<UiQuad> BuildUiDrawList(Scene& scene) {
  Font& font = Font::Default();
  // Taken before the first pass, since laying out text can reset the atlas. In the second pass,
  // labels cached before the reset fail the count comparison in DrawText and are laid out again.
  int resets = font.resets();
  std::vector<UiQuad> quads = Builder(scene).Build();
  // The atlas started afresh half-way: the early glyphs point at stale pixels; once more.
  if (font.resets() != resets) quads = Builder(scene).Build();
  return quads;
}

}  // namespace cg
