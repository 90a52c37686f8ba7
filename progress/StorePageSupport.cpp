// StorePageSupport.cpp -- look-ups, labels and purchase notes for the upgrade pages.
#include "progress/StorePageSupport.h"

#include <cmath>

#include "battle/BattleStats.h"
#include "battle/GameActions.h"
#include "persistence/SaveAccess.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "progress/MoneyVisualisation.h"

namespace cg {

// Gives the upgrade pages look-ups, widget writes and shop access that tolerate null references. A
// page action loads the tree with LoadShop, changes the record inside it, passes the same tree to
// SaveShop and then notes the purchase.
GameActions* FindBattleController(const GameObject& finder) {
  GameObject* master = finder.scene().Find("GameMaster");
  GameActions* actions = master ? master->GetComponent<GameActions>() : nullptr;
  if (!actions) Log::Error("Target object not found: GameMaster (GameActions)");
  return actions;
}

void ShowText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->text = text;
}

void SetClickable(const Ref<Button>& button, bool clickable) {
  if (Button* b = button.get()) b->interactable = clickable;
}

// The shop pointer points into the returned tree, so the caller must hold that shared pointer
// while using it. It is nulled first, so each early return leaves it null.
std::shared_ptr<GameData> LoadShop(const Ref<SaveLoadData>& saves, ShopAndMoney** shop) {
  *shop = nullptr;
  SaveLoadData* manager = saves.get();
  if (!manager) return nullptr;
  std::shared_ptr<GameData> data = LoadGameDataLogged(*manager);
  if (!data || !data->playerData || !data->playerData->shopAndMoney) return nullptr;
  *shop = data->playerData->shopAndMoney.get();
  return data;
}

void SaveShop(const Ref<SaveLoadData>& saves, const std::shared_ptr<GameData>& gameData) {
  SaveLoadData* manager = saves.get();
  if (!manager || !SaveGameDataLogged(*manager, gameData)) return;
  // The battle's money display shows the saved money only when asked; left alone it would show
  // the money from before the purchase until the next kill. It runs again, and shows the new
  // figure, as soon as the store closes.
  for (MoneyVisualisation* money : manager->scene().FindObjectsOfType<MoneyVisualisation>(true))
    money->updateSets = true;
}

// The report takes whole money: llround turns a price of 1499.5 into 1500.
void RecordPurchase(const char* page, const char* line, int level, double price) {
  BattleStats::Instance().AddPurchase(
      {page, line, level, static_cast<std::int64_t>(std::llround(price))});
}

}  // namespace cg
