// StartSceneControl.cpp -- one request, two receivers; each acts on its next frame.
#include "menus/StartSceneControl.h"

#include "menus/StartMenuButControk.h"
#include "progress/MoneyVisualisation.h"

namespace cg {

CG_REFLECT(StartSceneControl, CG_FIELD(startMenuButControk), CG_FIELD(moneyVisualisation),
           CG_FIELD(updateSets))

void StartSceneControl::Update() {
  if (!updateSets) return;
  if (startMenuButControk) startMenuButControk->updateSets = true;
  if (moneyVisualisation) moneyVisualisation->updateSets = true;
  updateSets = false;
}

}  // namespace cg
