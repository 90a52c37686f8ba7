// Canvas.cpp -- the reference-resolution scale and the list of root canvases.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"

namespace cg {

CG_REFLECT(Canvas, CG_FIELD(sortingOrder), CG_FIELD(scaleWithScreenSize),
           CG_FIELD(referenceResolution), CG_FIELD(matchWidthOrHeight))

float Canvas::scaleFactor() const {
  if (!scaleWithScreenSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
    return 1.0f;
  float w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
  float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
  return std::exp2(Mathf::Lerp(logW, logH, matchWidthOrHeight));
}

Vector2 Canvas::size() const {
  float s = scaleFactor();
  return Vector2(Screen::width() / s, Screen::height() / s);
}

namespace {
void Collect(const GameObject& go, std::vector<Canvas*>& out) {
  if (!go.activeInHierarchy()) return;
  if (auto* c = go.GetComponent<Canvas>()) {
    out.push_back(c);
    return;  // canvases below a root canvas are part of it
  }
  for (const auto& ch : go.children())
    Collect(*ch, out);
}
}  // namespace

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
  std::vector<Canvas*> out;
  for (const auto& r : scene.roots())
    Collect(*r, out);
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

}  // namespace cg
