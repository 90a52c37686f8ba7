// MoneyVisualisation.h -- the money display: the saved money, formatted, and a fading "+10K"
// for each gain, which it also adds to the saved money.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/Arounding.h"

namespace cg {

class SaveLoadData;

class MoneyVisualisation : public Behaviour {
  CG_COMPONENT(MoneyVisualisation)
 public:
  Ref<Text> moneyScore_label;                      // direct child "Money_Count"
  float fadeDuration_money_Change = 1.0f;          // s of frame time
  Ref<Text> moneyScore_Change_label;               // direct child "Money_Count_Change"
  Color startColor_money_Change = Color::white();  // read from the label at start
  RoutineHandle currentFadeRoutine_money_Change;
  bool updateSets = true;  // the saved money still has to be shown
  Ref<SaveLoadData> saveLoadData;
  Arounding arounding;

  void Start() override;
  void Update() override;

  void AddMoney(int score);
  void AddMoneyScore(int score);

 private:
  void ShowMoney(double money);
};

}  // namespace cg
