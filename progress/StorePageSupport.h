// StorePageSupport.h -- what the five upgrade pages share: finding the battle controller,
// writing labels, binding buttons once and noting purchases for the battle report.
#pragma once

#include <memory>
#include <string>

#include "persistence/GameData.h"
#include "persistence/SaveAccess.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Arounding.h"

namespace cg {

class GameActions;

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

// The first refresh's look-ups: the battle controller, the save manager and the formatter;
// tried again while the controller is missing.
template <class Page>
void FindPageCollaborators(Page& page) {
  if (page.gameActions) return;
  page.gameActions = FindBattleController(page.gameObject());
  if (!page.saveLoadData) page.saveLoadData = FindSaveManager(page.gameObject());
  page.arounding = Arounding();
}

// One purchase or switch on a page: `change(field, money, &paid)` on a field of the page's
// saved record. When it goes through, the tree is saved, the purchase noted for the battle
// report and the whole page refreshed; when it declines, nothing is saved.
template <class Page, class RecordOf, class Field, class Change>
void ChangePageRecord(Page& page, const char* reportPage, const char* line, RecordOf recordOf,
                      Field field, Change change) {
  ShopAndMoney* shop = nullptr;
  std::shared_ptr<GameData> data = LoadShop(page.saveLoadData, &shop);
  auto* record = shop ? recordOf(*shop).get() : nullptr;
  if (!record) return;
  double paid = 0.0;
  if (!change(record->*field, shop->Money, &paid)) return;
  SaveShop(page.saveLoadData, data);
  RecordPurchase(reportPage, line, record->*field, paid);
  page.UpdateAllItemParts();
}

}  // namespace cg
