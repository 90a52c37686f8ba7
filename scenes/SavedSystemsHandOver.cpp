// SavedSystemsHandOver.cpp -- the saved switch lines into GameActions, once.
#include "scenes/SavedSystemsHandOver.h"

#include <system_error>

#include "battle/GameActions.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace cg {

// Copies the saved battery and radar upgrades into the battle's GameActions as on/off flags. A
// StoreControl anywhere in the scene, inactive ones included, ends it before anything is read. It
// needs GameActions on "GameMaster" and SaveLoadData on the settings object, and leaves the
// controller untouched when either is missing, the load throws a system error or the save has no
// shop data.
void SavedSystemsHandOver::Start() {
  // Once, before the first frame: the store panel may already have hidden itself.
  for (Component* c : scene().FindObjectsOfType<Component>(true))
    if (c->Type().name() == "StoreControl") return;
  GameObject* master = scene().Find("GameMaster");
  auto* actions = master ? master->GetComponent<GameActions>() : nullptr;
  GameObject* saves = scene().Find("GameSetttings/GameSaveLoad");
  auto* saveLoad = saves ? saves->GetComponent<SaveLoadData>() : nullptr;
  if (!actions || !saveLoad) return;
  std::shared_ptr<GameData> data;
  try {
    data = saveLoad->LoadGameData();
  } catch (const std::system_error& e) {
    Log::Warning(std::string("Saved upgrades not read: ") + e.what());
    return;
  }
  const ShopAndMoney* shop =
      data && data->playerData ? data->playerData->shopAndMoney.get() : nullptr;
  if (!shop) return;
  // Each flag is assigned outright, so a saved 0 or 1 switches it off. A group absent from the
  // save leaves its flags as they were.
  if (const HAWKUpgrades* hawk = shop->hAWKUpgrades.get()) {
    actions->antiHeliTurretExist = hawk->Equiped == 2;
    actions->antiHeliTwoTurrets = hawk->DoubleSystemUpgrade == 2;
  }
  if (const S300Upgrades* s300 = shop->s300Upgrades.get()) {
    actions->antiPlaneTurretExist = s300->Equiped == 2;
    actions->antiPlaneTwoTurrets = s300->DoubleSystemUpgrade == 2;
  }
  if (const RadarUpgrades* radar = shop->radarUpgrades.get()) {
    actions->radarExist = radar->Equiped == 2;
    actions->canTrackMissiles = radar->MissileTrackSystemUpgrade == 2;
  }
  // Raised after the flags are in place.
  actions->updateParams = true;
}

CG_REFLECT(SavedSystemsHandOver)

}  // namespace cg
