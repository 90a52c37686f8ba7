// Text.cpp -- colour runs and preferred sizes of a label.
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace cg {

CG_REFLECT(Text, CG_FIELD(color), CG_FIELD(raycastTarget), CG_FIELD(text), CG_FIELD(fontSize),
           CG_FIELD(alignment), CG_FIELD(richText), CG_FIELD(lineSpacing), CG_FIELD(wrap),
           CG_FIELD(shadowColor), CG_FIELD(shadowOffset))

std::vector<TextRun> Text::Runs() const {
  if (!richText) {
    if (text.empty()) return {};
    return {TextRun{text, color}};
  }
  return RichText::Parse(text, color);
}

std::string Text::PlainText() const {
  return richText ? RichText::Strip(text) : text;
}

TextLayoutSettings Text::LayoutSettings(float unitsToPixels) const {
  TextLayoutSettings s;
  s.pixelSize = static_cast<float>(fontSize) * unitsToPixels;
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  return s;
}

// Measured in canvas units (one unit one pixel), so the answer does not depend on the screen.
float Text::PreferredHeight() const {
  TextLayoutSettings s = LayoutSettings(1.0f);
  if (wrap) {
    const auto* rt = GetComponent<RectTransform>();
    s.wrapWidth = rt ? rt->rect().width : 0.0f;
    if (s.wrapWidth <= 0.0f) s.wrapWidth = 0.001f;  // a zero-wide label wraps at every character
  }
  return TextLayout::PreferredHeight(Font::Default(), PlainText(), s);
}

float Text::PreferredWidth() const {
  return TextLayout::PreferredWidth(Font::Default(), PlainText(), LayoutSettings(1.0f));
}

}  // namespace cg
