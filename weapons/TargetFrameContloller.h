// TargetFrameContloller.h -- drives one target frame: follows its aircraft on the screen,
// takes its colour, name, picture and size from the aircraft's flags now and then, and goes
// when the aircraft is hit or gone.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class Camera;
class FrameLODSelect;
class RectTransform;
class Text;
class TrajectoryCreator;

class TargetFrameContloller : public Behaviour {
  CG_COMPONENT(TargetFrameContloller)
 public:
  float minScale = 0.5f;  // at 2000 units and beyond
  float maxScale = 2.0f;  // at distance 0
  int frameType = 0;      // 0 none (blue), 1 shoulder missile (red), 2 battery missile (green)
  Ref<GameObject> targetToFrame;
  Ref<GameObject> targetToFrameTransform;
  Ref<Camera> mainCamera;
  int aimingMissilePrivState = -1;
  Ref<GameObject> frame;       // "Frame"
  Ref<GameObject> targetName;  // "Frame/TargetName"
  std::string currentTargetName;
  Ref<Text> targetName_label;
  bool targetNameExiste = false;
  Ref<FrameLODSelect> frameLODSelect;
  bool rawImageEnabledFlag = false;
  Ref<TrajectoryCreator> trajectoryCreator;
  bool frameInFieldOfView = false;
  bool calculationInFieldOfView = false;
  bool reCalculate = false;
  bool frameExapted = false;
  bool isWorking = false;
  std::int64_t frameCounter = 0;

  void Update() override;

  void StartTargeting();
  void StopTargeting();
  void SetFrameType(int fType);
  void SetTargetName(bool activeFlag, Ref<GameObject> targetGO);

 private:
  void Recalculate(TrajectoryCreator& path, GameObject& target);
  void Follow(GameObject& target);
  void ShowFrame(bool shown);
  void MeasureOverlay();

  // Where the overlay lies on the screen and its pixels per unit, taken at each recalculation:
  // the screen's layout changes far more rarely than the aircraft move.
  Ref<RectTransform> frameRect_;
  float overlayX_ = 0.0f, overlayY_ = 0.0f;
  float overlayScaleX_ = 0.0f, overlayScaleY_ = 0.0f;
};

}  // namespace cg
