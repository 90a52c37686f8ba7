// SolveScoreAndSaving.h -- the score keeper on "GameMaster": kills per type, the battle's level
// score, the saved best level score, save points, and the money of kills.
//
// The flight path pays a kill as three calls by name, in this order: AddAirCraftDestroy,
// AddLockLevelScore, AddMoney; an escape is AddLockLevelScore with minus the penalty.
#pragma once

#include <cstddef>

#include <memory>
#include <string>

#include "persistence/GameData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace cg {

class AirCraftScoreCellControl;
class MoneyVisualisation;
class LeftToSaveContainer;
class CityesControl;
class SaveLoadData;
class StoreControl;

class SolveScoreAndSaving : public Behaviour {
  CG_COMPONENT(SolveScoreAndSaving)
 public:
  bool resetLVL = false;          // designer: zero both saved level scores
  bool resetLVLandMoney = false;  // designer: zero the level scores and upgrades, fill the money
  Ref<GameObject> MI8_ScoreGo;
  Ref<AirCraftScoreCellControl> MI8_AirCraftScoreCellControl;
  Ref<GameObject> KA52_ScoreGo;
  Ref<AirCraftScoreCellControl> KA52_AirCraftScoreCellControl;
  Ref<GameObject> MIG31_ScoreGo;
  Ref<AirCraftScoreCellControl> MIG31_AirCraftScoreCellControl;
  Ref<GameObject> IL76_ScoreGo;
  Ref<AirCraftScoreCellControl> IL76_AirCraftScoreCellControl;
  Ref<GameObject> TU160_ScoreGo;
  Ref<AirCraftScoreCellControl> TU160_AirCraftScoreCellControl;
  Ref<GameObject> Money_ScoreGo;
  Ref<MoneyVisualisation> moneyVisualisation;
  int LockLevelScore = 0;  // never below 0
  Ref<Text> LockLevelScore_label;
  float fadeDuration_LockLevelScore_Change = 1.0f;  // s of frame time
  Ref<Text> LockLevelScore_Change_label;
  Color startColor_LockLevelScore_Change = Color::white();         // gains; read from the label
  Color startColor_LockLevelScore_Change_Negative = Color::red();  // losses
  RoutineHandle currentFadeRoutine_LockLevelScore_Change;
  // Beside the change label: why the level score fell. A bare "-1" reads as the game's fault.
  Ref<Text> LockLevelScore_Change_Reason_label;
  Ref<Image> LockLevelScore_Change_Reason_backing;  // the plate under it, shown with it
  std::string escapeReasonText = "Aircraft reached the capital";
  float holdDuration_LockLevelScore_Change_Reason = 2.0f;   // s of frame time before it fades
  Color color_LockLevelScore_Change_Reason = Color::red();  // read from the label at start
  Color color_LockLevelScore_Change_Reason_backing = Color::black();  // from the plate
  RoutineHandle currentReasonRoutine_LockLevelScore_Change;
  Ref<Text> BestLockLevelScore_label;
  float duration_save_indicator = 6.0f;  // s of frame time
  RoutineHandle routine_save_indicator;
  Ref<GameObject> saveGO;  // inactive except while the indicator shows
  Ref<LeftToSaveContainer> leftToSaveContainer;
  int nextSaveLvl = 0;  // the next save point above the best level score
  Ref<Text> save_indicator_label;
  bool stepDone = false;  // the first-frame set-up has run
  Ref<SaveLoadData> saveLoadData;
  std::shared_ptr<GameData> gameData;  // the tree last obtained from the save manager
  Ref<GameObject> StoreControlGO;
  Ref<StoreControl> storeControl;
  Ref<CityesControl> cityesControl;

  void Start() override;
  void Update() override;

  void AddAirCraftDestroy(std::string name, int score);
  void AddLockLevelScore(int score);
  void AddMoney(float money);
  void ScoreCellsUnlocker(std::string name, bool cellUnlock, int score);
  void StartSaveIndicating(bool active);
  int CalculateSaveLVL(int LevelScore) const;

  // The per-type cell fields, by the aircraft table's index.
  Ref<GameObject>& ScoreGo(std::size_t type);
  Ref<AirCraftScoreCellControl>& CellControl(std::size_t type);

  // The rule behind CalculateSaveLVL, for callers without a score keeper (the start menu).
  static int SaveStep(int levelScore);
  // The first save point above a best level score: 0 -> 5, 20 -> 30, 50 -> 100.
  static int NextSavePoint(int bestLevelScore);
  // The last save point at or below a best level score, where a continued battle starts.
  static int LastSavePoint(int bestLevelScore);

 private:
  void FirstFrameSetUp();
  void ApplyResetSwitches();
  bool ObtainGameData();
  void SaveGameData();
  void UpdateStore();
  void ShowLevelScore();
  void ShowBestLevelScore();
  Routine FadeText_LockLevelScore_Change(int score);
  void ShowChangeReason(int score);
  void SetChangeReasonAlpha(float alpha);
  Routine FadeText_LockLevelScore_Change_Reason();
  Routine SaveIndicating();
};

}  // namespace cg
