// StartSceneControl.h -- the menu scene's refresher: relays "the saved data may have changed" to
// the continue button and the money display.
#pragma once

#include "online/MenuRefresh.h"
#include "platform/core/Behaviour.h"

namespace cg {

class MoneyVisualisation;
class StartMenuButControk;

class StartSceneControl : public Behaviour, public MenuRefresh {
  CG_COMPONENT(StartSceneControl)
 public:
  Ref<StartMenuButControk> startMenuButControk;
  Ref<MoneyVisualisation> moneyVisualisation;
  bool updateSets = true;  // raised after a login answer has been handled

  void Update() override;

  void RequestRefresh() override { updateSets = true; }
};

}  // namespace cg
