// HeightFitter.cpp -- the label's preferred height, applied when its text or width changes.
#include "platform/ui/HeightFitter.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace cg {

CG_REFLECT(HeightFitter, CG_FIELD(label), CG_FIELD(padding), CG_FIELD(minHeight), CG_OP(Fit))

void HeightFitter::LateUpdate() {
  Fit();
}

void HeightFitter::Fit() {
  if (!label) label = gameObject().GetComponentInChildren<Text>(true);
  Text* text = label.get();
  auto* rect = GetComponent<RectTransform>();
  if (!text || !rect) return;
  // A layout that moved the rect (a turned screen) may have put its built height back.
  const float width = rect->width();
  if (text->text == fitted_ && width == fittedWidth_ && text->fontSize == fittedSize_ &&
      rect->height() == fittedHeight_)
    return;
  fitted_ = text->text;
  fittedWidth_ = width;
  fittedSize_ = text->fontSize;
  fittedHeight_ = std::max(minHeight, text->PreferredHeight() + 2.0f * padding);
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, fittedHeight_);
}

}  // namespace cg
