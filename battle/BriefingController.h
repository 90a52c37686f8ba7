// BriefingController.h -- the commander's three-slide briefing shown before a low-level battle.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace cg {

class BriefingController : public Behaviour {
  CG_COMPONENT(BriefingController)
 public:
  Ref<GameObject> briefingPanel;
  Ref<GameObject> generalObj;   // the commander, shown with the briefing
  Ref<GameObject> screenParts;  // the battle screen's controls, hidden meanwhile
  Ref<Button> nextButton;
  Ref<Button> closeButton;
  Ref<Text> briefingTitle;
  Ref<Text> briefingText;
  bool briefingEnded = true;
  int slideNum = 1;

  void StartBriefing();
  void NextButtonClicked();
  void CloseButtonClicked();

  void Start() override;
};

}  // namespace cg
