// SetTargetFrame.cpp -- copy, place under "InProgress", start.
#include "weapons/SetTargetFrame.h"

#include "battle/BattleStats.h"
#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "weapons/TargetFrameContloller.h"

namespace cg {

// Each call clones the child template, hangs the clone under the in-progress child, switches it on
// and hands it to its own controller, which from then on runs and destroys it by itself. The two
// children and the camera are looked up once and kept for later calls. The clone is made before
// the parent is looked up, so a failed lookup has to destroy it again.
void SetTargetFrame::SetFrame(Ref<GameObject> frontSightTarget, int frameType) {
  if (!frameObject) frameObject = gameObject().FindChild(names::kTargetFrame);
  GameObject* original = frameObject.get();
  if (!original) {
    Log::Warning("frameObject object not found.");
    return;
  }
  GameObject& copy = scene().Instantiate(*original);
  if (!inProgressObject) inProgressObject = gameObject().FindChild(names::kInProgress);
  GameObject* inProgress = inProgressObject.get();
  if (!inProgress) {
    Log::Warning("InProgress object not found.");
    scene().Destroy(&copy);
    return;
  }
  copy.SetParent(inProgress, false);
  // The template is stored switched off so it never draws; the copy lives.
  if (!copy.activeSelf()) copy.SetActive(true);
  auto* controller = copy.GetComponent<TargetFrameContloller>();
  if (!controller) return;
  if (!mainCamera_)
    if (GameObject* player = scene().Find(names::kPlayer))
      if (GameObject* eye = player->FindChild(names::kMainCamera))
        mainCamera_ = eye->GetComponent<Camera>();
  // These three fields must be set before StartTargeting, which reads them to find the flight path
  // and pick the first colour. A null camera is allowed here: StartTargeting then searches for one
  // itself.
  controller->mainCamera = mainCamera_;
  controller->targetToFrame = frontSightTarget;
  controller->frameType = frameType;
  controller->StartTargeting();
  BattleStats::Instance().Increment("radar.framesShown");
}

CG_REFLECT(SetTargetFrame, CG_FIELD(frameObject), CG_FIELD(inProgressObject), CG_OP(SetFrame))

}  // namespace cg
