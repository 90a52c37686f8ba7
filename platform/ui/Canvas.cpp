// Canvas.cpp -- the reference-resolution scale and the list of root canvases.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"

namespace cg {

CG_REFLECT(Canvas, CG_FIELD(sortingOrder), CG_FIELD(scaleWithScreenSize),
           CG_FIELD(referenceResolution), CG_FIELD(matchWidthOrHeight), CG_FIELD(screenMatchMode),
           CG_FIELD(portraitReferenceResolution))

bool Canvas::portrait() const {
  // Both reference components must be positive, so the default of (0, 0) never picks portrait. The
  // height test is strict: a square screen keeps referenceResolution.
  return portraitReferenceResolution.x > 0.0f && portraitReferenceResolution.y > 0.0f &&
         Screen::height() > Screen::width();
}

float Canvas::scaleFactor() const {
  const Vector2 reference = portrait() ? portraitReferenceResolution : referenceResolution;
  if (!scaleWithScreenSize || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
  // The floor of one pixel keeps both ratios above zero, since log2 of zero would be minus
  // infinity.
  float w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
  if (screenMatchMode == CanvasScaleMode::Expand) return std::min(w / reference.x, h / reference.y);
  float logW = std::log2(w / reference.x), logH = std::log2(h / reference.y);
  // Blending the logarithms treats doubling and halving as equal, opposite steps. For a 1280x720
  // reference on a 2560x720 screen with a match of 0.5, the logs are 1 and 0, the blend is 0.5 and
  // the scale is about 1.41.
  return std::exp2(Mathf::Lerp(logW, logH, matchWidthOrHeight));
}

Vector2 Canvas::size() const {
  float s = scaleFactor();
  return Vector2(Screen::width() / s, Screen::height() / s);
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
  // A canvas below another one is part of it; on one object only the first canvas counts.
  std::vector<Canvas*> out;
  for (Canvas* c : scene.FindObjectsOfType<Canvas>()) {
    const GameObject& go = c->gameObject();
    if (go.GetComponent<Canvas>() != c) continue;
    bool nested = false;
    for (const GameObject* p = go.parent(); p && !nested; p = p->parent())
      nested = p->GetComponent<Canvas>() != nullptr;
    if (!nested) out.push_back(c);
  }
  // The sort must be stable, so that canvases with equal sortingOrder keep the order in which the
  // scene listed them.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

}  // namespace cg
