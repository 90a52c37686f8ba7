// StorePageSupport.h -- what the five upgrade pages share: finding the battle controller,
// writing labels, binding buttons once and noting purchases for the battle report.
#pragma once

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace cg {

class GameActions;
struct GameData;
struct ShopAndMoney;
class SaveLoadData;

// GameActions on "GameMaster", or nullptr after an error in the log.
GameActions* FindBattleController(const GameObject& finder);

void ShowText(const Ref<Text>& label, const std::string& text);
void SetClickable(const Ref<Button>& button, bool clickable);

// The saved tree with its shop record, or null (the failure is logged by the save manager's
// guard); every page action starts from a fresh one.
std::shared_ptr<GameData> LoadShop(const Ref<SaveLoadData>& saves, ShopAndMoney** shop);
void SaveShop(const Ref<SaveLoadData>& saves, const std::shared_ptr<GameData>& gameData);

// A click of `button` calls `handler` on `page` while the page exists.
template <class Page>
void BindClick(const Ref<Button>& button, Page& page, void (Page::*handler)()) {
  Button* b = button.get();
  if (!b) return;
  Ref<Page> self(&page);
  b->onClick.AddListener([self, handler] {
    if (Page* p = self.get()) (p->*handler)();
  });
}

// For the battle report: page and line as the report names them, the level or state after
// the purchase and the money it took.
void RecordPurchase(const char* page, const char* line, int level, double price);

}  // namespace cg
