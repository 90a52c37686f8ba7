// StartSceneControl.cpp -- one request, two receivers; each acts on its next frame.
#include "menus/StartSceneControl.h"

#include "menus/StartMenuButControk.h"
#include "online/MenuRefreshLink.h"
#include "progress/MoneyVisualisation.h"

namespace cg {

CG_REFLECT(StartSceneControl, CG_FIELD(startMenuButControk), CG_FIELD(moneyVisualisation),
           CG_FIELD(updateSets))

namespace {
// The identity driver raises the flag through this link (it cannot name the class).
[[maybe_unused]] const bool kMenuRefreshLinked =
    MenuRefreshLink::Register(MenuRefreshLink::For<StartSceneControl>());
}  // namespace

void StartSceneControl::Update() {
  if (!updateSets) return;
  if (startMenuButControk) startMenuButControk->updateSets = true;
  if (moneyVisualisation) moneyVisualisation->updateSets = true;
  updateSets = false;
}

}  // namespace cg
