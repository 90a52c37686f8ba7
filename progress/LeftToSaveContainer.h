// LeftToSaveContainer.h -- the short "10 levels until saving" message: fades in, holds, then
// shrinks and fades out.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/MyTimerControl.h"
#include "platform/ui/Text.h"

namespace cg {

class LeftToSaveContainer : public Behaviour {
  CG_COMPONENT(LeftToSaveContainer)
 public:
  Ref<GameObject> TextGO;  // direct child "Text"
  Ref<Text> text_Label;
  Vector3 startScale_LeftToSave = Vector3::one();  // own local scale, recorded at start
  RoutineHandle animationRoutine;
  MyTimerControl myTimer;  // a new message waits until 1000 ms after the last one started

  void Start() override;

  void LeftToSaveScore(int score);

 private:
  Routine AnimateText(float duration, float endScale);
};

}  // namespace cg
