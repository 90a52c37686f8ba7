// SetTargetFrame.h -- on "ScreenArea/MainScreenParts/TargetFrames": makes one target frame per
// aircraft from its child template "TargetFrame", under its child "InProgress".
#pragma once

#include "battle/WeaponPorts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class Camera;

class SetTargetFrame : public Behaviour, public TargetFrames {
  CG_COMPONENT(SetTargetFrame)
 public:
  Ref<GameObject> frameObject;       // "TargetFrame", found on first use
  Ref<GameObject> inProgressObject;  // "InProgress", found on first use

  // Called by an aircraft's flight path the first time it needs a frame.
  void SetFrame(Ref<GameObject> frontSightTarget, int frameType) override;

 private:
  Ref<Camera> mainCamera_;  // handed to every frame, so each need not search the scene
};

}  // namespace cg
