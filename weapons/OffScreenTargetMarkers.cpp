// OffScreenTargetMarkers.cpp -- choosing the aircraft out of view and turning an arrow to each.
#include "weapons/OffScreenTargetMarkers.h"

#include <algorithm>
#include <utility>

#include "battle/CurrentAirCruftsState.h"
#include "battle/TrajectoryCreator.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ScreenMarker.h"
#include "weapons/TargetIndicator.h"

namespace cg {

// Points pooled arrows at aircraft within the sight's range that the view does not show. Start
// settles the pool and the sight and hides the arrows. LateUpdate then works in two passes: it
// gathers the unseen aircraft from the sight's list and sorts them by distance, then hands them
// out to the arrows in pool order, hiding the arrows left over. Without a sight, camera or target
// list the first pass yields nothing, so the second hides every arrow.
CG_REFLECT(OffScreenTargetMarkers, CG_FIELD(sight), CG_FIELD(arrows), CG_FIELD(insetMin),
           CG_FIELD(insetMax), CG_FIELD(shown))

void OffScreenTargetMarkers::Start() {
  // The children fill the pool only when no arrows were set beforehand, so a list that is already
  // filled keeps its own choice and order.
  if (arrows.empty())
    for (const auto& child : gameObject().children())
      arrows.emplace_back(child.get());
  if (!sight)
    if (Camera* camera = Camera::main()) sight = camera->GetComponent<TargetIndicator>();
  if (!sight) Log::Warning("OffScreenTargetMarkers: no sight on the main camera; no arrows show");
  for (const Ref<GameObject>& arrow : arrows)
    if (arrow) arrow->SetActive(false);
}

void OffScreenTargetMarkers::LateUpdate() {
  TargetIndicator* indicator = sight.get();
  // The camera is kept between frames and looked up again once it is gone or disabled, so a switch
  // of cameras is followed.
  if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = Camera::main();
  const Camera* camera = camera_.get();
  CurrentAirCruftsState* list = indicator ? indicator->currentAirCruftsState.get() : nullptr;
  std::vector<std::pair<float, Vector3>> outOfView;
  if (indicator && camera && list) {
    const Rect screen(0, 0, static_cast<float>(Screen::width()),
                      static_cast<float>(Screen::height()));
    const Vector3 eye = camera->transform().position();
    const int count = list->ScanCount();
    for (int i = 0; i < count; ++i) {
      const GameObject* aircraft = list->targetArray[static_cast<std::size_t>(i)].get();
      // Both arrays share the index i, but the path array may be the shorter one; an aircraft
      // without a path entry counts as not hit.
      const TrajectoryCreator* path =
          static_cast<std::size_t>(i) < list->trajectoryCreator.size()
              ? list->trajectoryCreator[static_cast<std::size_t>(i)].get()
              : nullptr;
      if (!aircraft || (path && path->hitedFlag)) continue;
      const Vector3 at = aircraft->transform().position();
      const float distance = Vector3::Distance(eye, at);
      if (distance > indicator->maxTargetingDistance) continue;
      // This tests against the whole screen, while the arrows are placed in the smaller inset
      // area, so an aircraft visible in the margin gets no arrow.
      if (SpotOnScreen(*camera, at, screen).inView) continue;
      outOfView.emplace_back(distance, at);
    }
    std::sort(outOfView.begin(), outOfView.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  int used = 0;
  for (const Ref<GameObject>& ref : arrows) {
    GameObject* arrow = ref.get();
    if (!arrow) continue;
    // The count advances only for arrows that exist, so an empty slot uses up no aircraft: with
    // two aircraft and the pool A, empty, B, C, the nearest goes to A, the next to B, and C is
    // hidden.
    const bool show = static_cast<std::size_t>(used) < outOfView.size();
    if (arrow->activeSelf() != show) arrow->SetActive(show);
    if (!show) continue;
    if (auto* rect = arrow->GetComponent<RectTransform>()) {
      const Rect area = InsetScreen(*rect, insetMin, insetMax);
      // The camera needs no check here: an arrow is shown only when the list has entries, and
      // those are added only with a camera present.
      const MarkerSpot spot =
          SpotOnScreen(*camera, outOfView[static_cast<std::size_t>(used)].second, area);
      PlaceAtScreenPoint(*rect, spot.point, area);
      const Quaternion turn = Quaternion::Euler(0.0f, 0.0f, spot.arrowDegrees);
      if (!(arrow->transform().localRotation == turn)) arrow->transform().localRotation = turn;
    }
    ++used;
  }
  shown = used;
}

}  // namespace cg
