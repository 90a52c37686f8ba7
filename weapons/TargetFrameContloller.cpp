// TargetFrameContloller.cpp -- the screen position every frame; colour, name and the distance
// work only on every 10th (size: 20th) frame, or at once after the aircraft came into view.
#include "weapons/TargetFrameContloller.h"

#include <algorithm>

#include "battle/TrajectoryCreator.h"
#include "names/SceneNames.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "weapons/FrameLODSelect.h"

namespace cg {

// Keeps one marker over one aircraft until that aircraft is hit or gone, then destroys its own
// object. StartTargeting resolves the parts and leaves the marker hidden; after that Update drives
// everything. Recalculate does the slower work on some frames and decides whether the marker is
// wanted at all, while Follow projects the aircraft on each frame it is wanted. The two talk
// through flags: Follow reports whether the aircraft is in view and can ask for an early
// Recalculate, which must run before the marker appears.
void TargetFrameContloller::StartTargeting() {
  if (!mainCamera)
    if (GameObject* player = scene().Find(names::kPlayer))
      if (GameObject* eye = player->FindChild(names::kMainCamera))
        mainCamera = eye->GetComponent<Camera>();
  if (!frame) frame = gameObject().FindChild(names::kFrame);
  if (GameObject* f = frame.get()) {
    if (!targetName) targetName = f->FindChild(names::kTargetName);
    if (!frameLODSelect) frameLODSelect = f->GetComponent<FrameLODSelect>();
  }
  if (GameObject* label = targetName.get(); label && !targetName_label)
    targetName_label = label->GetComponent<Text>();
  targetToFrameTransform = targetToFrame;
  if (GameObject* target = targetToFrame.get())
    trajectoryCreator = target->GetComponent<TrajectoryCreator>();

  if (GameObject* f = frame.get(); f && f->activeSelf()) f->SetActive(false);
  SetFrameType(frameType);
  TrajectoryCreator* path = trajectoryCreator.get();
  SetTargetName(path && path->showeTrgetInFrame, targetToFrame);
  // Must agree with the frame just switched off above, or ShowFrame would take the first request
  // to show it as already done.
  rawImageEnabledFlag = false;
  isWorking = true;
}

void TargetFrameContloller::StopTargeting() {
  isWorking = false;
  scene().Destroy(&gameObject());
}

// The requested type counts only while a missile is aiming and the path allows a frame; otherwise
// type 0 and blue are stored. So a request for 2 with no missiles aiming stores 0. The missile
// count is remembered so that Recalculate calls again when it changes.
void TargetFrameContloller::SetFrameType(int fType) {
  TrajectoryCreator* path = trajectoryCreator.get();
  int missiles = path ? path->aimingMissileNum : 0;
  Color color = Color::blue();
  int type = 0;
  if (path && path->canShowTargetingFrame && missiles != 0) {
    if (fType == 2) {
      color = Color::green();
      type = 2;
    } else if (fType != 0) {
      color = Color::red();
      type = fType;
    }
  }
  frameType = type;
  aimingMissilePrivState = missiles;
  if (FrameLODSelect* pictures = frameLODSelect.get()) pictures->SetColor(color);
}

// The text is rewritten only when the label is shown and the name differs from the last one
// written; hiding keeps the old text.
void TargetFrameContloller::SetTargetName(bool activeFlag, Ref<GameObject> targetGO) {
  if (GameObject* label = targetName.get(); label && label->activeSelf() != activeFlag)
    label->SetActive(activeFlag);
  targetNameExiste = activeFlag;
  GameObject* target = targetGO.get();
  if (activeFlag && target && target->name() != currentTargetName) {
    currentTargetName = target->name();
    if (Text* text = targetName_label.get()) text->text = currentTargetName;
  }
}

void TargetFrameContloller::ShowFrame(bool shown) {
  if (rawImageEnabledFlag == shown) return;
  if (GameObject* f = frame.get()) f->SetActive(shown);
  rawImageEnabledFlag = shown;
}

void TargetFrameContloller::Update() {
  if (!isWorking || Time::timeScale() == 0.0f) return;
  GameObject* target = targetToFrameTransform.get();
  TrajectoryCreator* path = trajectoryCreator.get();
  if (!target || !path) {
    StopTargeting();
    return;
  }
  // The hit flag is read only here, so a marker can outlast the hit by a few frames. The counter
  // starts at 0, so the first running Update recalculates.
  if (frameCounter % 10 == 0 || reCalculate) {
    if (path->hitedFlag) {
      StopTargeting();
      return;
    }
    Recalculate(*path, *target);
  }
  ++frameCounter;
  if (frameExapted)
    Follow(*target);
  else
    ShowFrame(false);
}

void TargetFrameContloller::MeasureOverlay() {
  GameObject* f = frame.get();
  if (!f || !f->parent()) return;
  if (!frameRect_) frameRect_ = f->GetComponent<RectTransform>();
  Rect area = RectTransform::ScreenRectOf(*f->parent());
  Vector2 scale = RectTransform::ChildUnitsToPixelsOf(*f->parent());
  overlayX_ = area.x;
  overlayY_ = area.y;
  overlayScaleX_ = scale.x;
  overlayScaleY_ = scale.y;
}

void TargetFrameContloller::Recalculate(TrajectoryCreator& path, GameObject& target) {
  MeasureOverlay();
  frameExapted =
      (path.aimingMissileNum > 0 && path.canShowTargetingFrame) || path.showeTrgetInFrame;
  if (frameExapted) {
    // Records that colour, name and size were refreshed while the aircraft was in view, which
    // Follow requires before showing the marker.
    calculationInFieldOfView = frameInFieldOfView;
    if (frameInFieldOfView) {
      if (frameType != path.aiminType || path.aimingMissileNum != aimingMissilePrivState)
        SetFrameType(path.aiminType);
      if (targetNameExiste != path.showeTrgetInFrame)
        SetTargetName(path.showeTrgetInFrame, &target);
      Camera* camera = mainCamera.get();
      if (camera && (frameCounter % 20 == 0 || reCalculate)) {
        float dist =
            Vector3::Distance(camera->transform().position(), target.transform().position());
        if (FrameLODSelect* pictures = frameLODSelect.get()) pictures->LoadSelection(dist);
        // Linear in distance: with the default scales, 500 units give 0.5 + 0.75 * 1.5 = 1.625.
        // The cap at 2000 keeps the scale from falling below minScale.
        float s = minScale + (1.0f - std::min(dist, 2000.0f) / 2000.0f) * (maxScale - minScale);
        if (GameObject* f = frame.get()) f->transform().localScale = Vector3(s, s, 0.0f);
      }
    }
  }
  reCalculate = false;
}

void TargetFrameContloller::Follow(GameObject& target) {
  Camera* camera = mainCamera.get();
  GameObject* f = frame.get();
  if (!camera || !f) return;
  Vector3 at = target.transform().position();
  Vector3 p = camera->WorldToScreenPoint(at);
  Vector3 u = (at - camera->transform().position()).normalized();
  bool onScreen = p.x >= 0.0f && p.x <= static_cast<float>(camera->pixelWidth()) && p.y >= 0.0f &&
                  p.y <= static_cast<float>(camera->pixelHeight());
  // The screen bounds alone are not enough, as a point behind the camera can also project inside
  // them; the dot product rejects it.
  if (!onScreen || Vector3::Dot(u, camera->transform().forward()) <= 0.0f) {
    frameInFieldOfView = false;
    ShowFrame(false);
    return;
  }
  frameInFieldOfView = true;
  // Just came into view: stay hidden for this frame and let the next Update recalculate first, so
  // no stale colour or size is shown.
  if (!calculationInFieldOfView) {
    reCalculate = true;
    return;
  }
  ShowFrame(true);
  // Pixels from the bottom left of the overlay, in the overlay's own units.
  if (RectTransform* rect = frameRect_.get()) {
    // Scales are zero until the overlay has been measured, and dividing by them would give no
    // usable position. With an offset of 100 and a scale of 2, pixel 500 becomes 200 units.
    if (overlayScaleX_ > 0.0f && overlayScaleY_ > 0.0f)
      rect->anchoredPosition =
          Vector2((p.x - overlayX_) / overlayScaleX_, (p.y - overlayY_) / overlayScaleY_);
  } else {
    f->transform().localPosition = Vector3(p.x, p.y, 1.0f);
  }
}

CG_REFLECT(TargetFrameContloller, CG_FIELD(minScale), CG_FIELD(maxScale), CG_FIELD(frameType),
           CG_FIELD(targetToFrame), CG_FIELD(targetToFrameTransform), CG_FIELD(mainCamera),
           CG_FIELD(aimingMissilePrivState), CG_FIELD(frame), CG_FIELD(targetName),
           CG_FIELD(currentTargetName), CG_FIELD(targetName_label), CG_FIELD(targetNameExiste),
           CG_FIELD(frameLODSelect), CG_FIELD(rawImageEnabledFlag), CG_FIELD(trajectoryCreator),
           CG_FIELD(frameInFieldOfView), CG_FIELD(calculationInFieldOfView), CG_FIELD(reCalculate),
           CG_FIELD(frameExapted), CG_FIELD(isWorking), CG_FIELD(frameCounter),
           CG_OP(StartTargeting), CG_OP(StopTargeting), CG_OP(SetFrameType), CG_OP(SetTargetName))

}  // namespace cg
