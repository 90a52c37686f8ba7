// MoneyVisualisation.cpp -- shows and saves the money a battle earns.
#include "progress/MoneyVisualisation.h"

#include "names/SceneNames.h"
#include "persistence/SaveAccess.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Log.h"
#include "progress/ScoreSupport.h"

namespace cg {

// Shows the saved money and books gains into the save. Start finds the two labels and the save
// manager and shows 0; Update then tries each frame until a load yields the shop data, shows the
// stored amount and clears updateSets. AddMoney restarts the fading change text and passes the
// amount to AddMoneyScore, which loads the save, adds, writes it back and refreshes the label.
// This object keeps no total of its own: the save holds it.
CG_REFLECT(MoneyVisualisation, CG_FIELD(moneyScore_label), CG_FIELD(fadeDuration_money_Change),
           CG_FIELD(moneyScore_Change_label), CG_FIELD(startColor_money_Change),
           CG_FIELD(currentFadeRoutine_money_Change), CG_FIELD(updateSets), CG_FIELD(saveLoadData),
           CG_FIELD(arounding), CG_OP(AddMoney), CG_OP(AddMoneyScore))

namespace {

Text* ChildLabel(const GameObject& parent, const char* name) {
  GameObject* o = parent.FindChild(name);
  Text* t = o ? o->GetComponent<Text>() : nullptr;
  if (!t) Log::Error(std::string("Target object not found: ") + name);
  return t;
}

}  // namespace

void MoneyVisualisation::Start() {
  moneyScore_label = ChildLabel(gameObject(), names::kMoney_Count);
  moneyScore_Change_label = ChildLabel(gameObject(), names::kMoney_Count_Change);
  if (moneyScore_Change_label) {
    // Read before a fade runs, because FadeChangeText leaves the label at alpha 0 and later fades
    // need the full start colour.
    startColor_money_Change = moneyScore_Change_label->color;
    moneyScore_Change_label->text.clear();
  }
  saveLoadData = FindSaveManager(gameObject());
  arounding = Arounding();
  ShowMoney(0.0);
}

void MoneyVisualisation::Update() {
  if (!updateSets || !saveLoadData) return;
  std::shared_ptr<GameData> gameData = LoadGameDataLogged(*saveLoadData);
  if (!gameData || !gameData->playerData || !gameData->playerData->shopAndMoney) return;
  ShowMoney(gameData->playerData->shopAndMoney->Money);
  updateSets = false;
}

void MoneyVisualisation::ShowMoney(double money) {
  if (moneyScore_label) moneyScore_label->text = arounding.ThreeNumFormat(money);
}

void MoneyVisualisation::AddMoney(int score) {
  StopRoutine(currentFadeRoutine_money_Change);
  const std::string change = (score > 0 ? "+" : "") + arounding.ThreeNumFormat(score);
  currentFadeRoutine_money_Change = StartRoutine(FadeChangeText(
      moneyScore_Change_label, change, startColor_money_Change, fadeDuration_money_Change));
  AddMoneyScore(score);
}

void MoneyVisualisation::AddMoneyScore(int score) {
  if (!saveLoadData) return;
  std::shared_ptr<GameData> gameData = LoadGameDataLogged(*saveLoadData);
  if (!gameData || !gameData->playerData || !gameData->playerData->shopAndMoney) return;
  // A reference into the loaded data, so the addition changes the very record that is saved next.
  double& money = gameData->playerData->shopAndMoney->Money;
  money += score;
  SaveGameDataLogged(*saveLoadData, gameData);
  ShowMoney(money);
}

}  // namespace cg
