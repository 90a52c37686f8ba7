// SolveScoreAndSaving.cpp -- level score, best score and save points, kill and money routing.
#include "progress/SolveScoreAndSaving.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "battle/AircraftTypes.h"
#include "battle/BattleStats.h"
#include "battle/ScoreKeeperLink.h"
#include "persistence/SaveAccess.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progress/AirCraftScoreCellControl.h"
#include "progress/CityesControl.h"
#include "progress/LeftToSaveContainer.h"
#include "progress/MoneyVisualisation.h"
#include "progress/ScoreSupport.h"
#include "progress/StoreControl.h"

namespace cg {

// Keeps the battle's level score and routes kills and money to their displays. Start gathers
// collaborators and label colours, then reads the start level and best score from the save. After
// that the battle calls in: AddLockLevelScore changes the level, saves a new best and starts the
// saving indicator when a save point is passed; AddMoney feeds the money display, the statistics
// and the store; kills go to the cell of their aircraft type. Changes to the save reload gameData
// first, and a running label effect is stopped through its handle before a new one starts.
CG_REFLECT(SolveScoreAndSaving, CG_FIELD(resetLVL), CG_FIELD(resetLVLandMoney),
           CG_FIELD(MI8_ScoreGo), CG_FIELD(MI8_AirCraftScoreCellControl), CG_FIELD(KA52_ScoreGo),
           CG_FIELD(KA52_AirCraftScoreCellControl), CG_FIELD(MIG31_ScoreGo),
           CG_FIELD(MIG31_AirCraftScoreCellControl), CG_FIELD(IL76_ScoreGo),
           CG_FIELD(IL76_AirCraftScoreCellControl), CG_FIELD(TU160_ScoreGo),
           CG_FIELD(TU160_AirCraftScoreCellControl), CG_FIELD(Money_ScoreGo),
           CG_FIELD(moneyVisualisation), CG_FIELD(LockLevelScore), CG_FIELD(LockLevelScore_label),
           CG_FIELD(fadeDuration_LockLevelScore_Change), CG_FIELD(LockLevelScore_Change_label),
           CG_FIELD(startColor_LockLevelScore_Change),
           CG_FIELD(startColor_LockLevelScore_Change_Negative),
           CG_FIELD(currentFadeRoutine_LockLevelScore_Change),
           CG_FIELD(LockLevelScore_Change_Reason_label),
           CG_FIELD(LockLevelScore_Change_Reason_backing), CG_FIELD(escapeReasonText),
           CG_FIELD(holdDuration_LockLevelScore_Change_Reason),
           CG_FIELD(color_LockLevelScore_Change_Reason),
           CG_FIELD(color_LockLevelScore_Change_Reason_backing),
           CG_FIELD(currentReasonRoutine_LockLevelScore_Change), CG_FIELD(BestLockLevelScore_label),
           CG_FIELD(duration_save_indicator), CG_FIELD(routine_save_indicator), CG_FIELD(saveGO),
           CG_FIELD(leftToSaveContainer), CG_FIELD(nextSaveLvl), CG_FIELD(save_indicator_label),
           CG_FIELD(stepDone), CG_FIELD(saveLoadData), CG_FIELD(gameData), CG_FIELD(StoreControlGO),
           CG_FIELD(storeControl), CG_FIELD(cityesControl), CG_OP(AddAirCraftDestroy),
           CG_OP(AddLockLevelScore), CG_OP(AddMoney), CG_OP(ScoreCellsUnlocker),
           CG_OP(StartSaveIndicating), CG_OP(CalculateSaveLVL))

namespace {

// The cheat switch fills the purse with a hundred billion.
constexpr double kResetMoney = 1e11;

int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// The score keeper's per-type fields, in the aircraft table's order.
struct TypeCellFields {
  Ref<GameObject> SolveScoreAndSaving::*go;
  Ref<AirCraftScoreCellControl> SolveScoreAndSaving::*control;
  const char* goField;
};
// A row's index is also an index into kAircraftTypes, so both orders must agree or a kill lands in
// another type's cell. The array takes its size from kAircraftTypes: a row too many does not
// compile, but a row too few leaves null member pointers at the end.
constexpr std::array<TypeCellFields, kAircraftTypes.size()> kTypeCellFields = {{
    {&SolveScoreAndSaving::MI8_ScoreGo, &SolveScoreAndSaving::MI8_AirCraftScoreCellControl,
     "MI8_ScoreGo"},
    {&SolveScoreAndSaving::KA52_ScoreGo, &SolveScoreAndSaving::KA52_AirCraftScoreCellControl,
     "KA52_ScoreGo"},
    {&SolveScoreAndSaving::MIG31_ScoreGo, &SolveScoreAndSaving::MIG31_AirCraftScoreCellControl,
     "MIG31_ScoreGo"},
    {&SolveScoreAndSaving::IL76_ScoreGo, &SolveScoreAndSaving::IL76_AirCraftScoreCellControl,
     "IL76_ScoreGo"},
    {&SolveScoreAndSaving::TU160_ScoreGo, &SolveScoreAndSaving::TU160_AirCraftScoreCellControl,
     "TU160_ScoreGo"},
}};

AirCraftScoreCellControl* CellOn(const Ref<GameObject>& cell, const char* field) {
  auto* control = cell ? cell->GetComponent<AirCraftScoreCellControl>() : nullptr;
  if (!control)
    Log::Error(std::string("Component not found: AirCraftScoreCellControl on ") + field);
  return control;
}

}  // namespace

// [SECTION] save-step rule

int SolveScoreAndSaving::SaveStep(int levelScore) {
  // Each limit belongs to the band below it: a score of 20 still gives 5, while 21 gives 10.
  if (levelScore <= 20) return 5;
  if (levelScore <= 50) return 10;
  if (levelScore <= 500) return 50;
  if (levelScore <= 1400) return 100;
  if (levelScore <= 5000) return 200;
  if (levelScore <= 10000) return 500;
  return 1000;
}

int SolveScoreAndSaving::CalculateSaveLVL(int LevelScore) const {
  return SaveStep(LevelScore);
}

// Gives the first save point strictly above the best score. The step is taken for b + 1, so a best
// on a band limit uses the next band's step: 20 gives step 10 and 20 + 10 - 0 = 30, while 18 gives
// step 5 and 18 + 5 - 3 = 20. The 64-bit b keeps b + 1 from overflowing at the largest int.
int SolveScoreAndSaving::NextSavePoint(int bestLevelScore) {
  const std::int64_t b = bestLevelScore;
  const std::int64_t s = SaveStep(ClampToInt(b + 1));
  return ClampToInt(b + s - (b % s));
}

// Rounds down to a multiple of the step of the score's own band: 47 has step 10 and gives 40, and
// 20 has step 5 and gives 20 itself.
int SolveScoreAndSaving::LastSavePoint(int bestLevelScore) {
  const int s = SaveStep(bestLevelScore);
  return s * (bestLevelScore / s);
}

// [SECTION] frame steps

void SolveScoreAndSaving::Start() {
  for (const TypeCellFields& f : kTypeCellFields)
    this->*f.control = CellOn(this->*f.go, f.goField);
  moneyVisualisation = Money_ScoreGo ? Money_ScoreGo->GetComponent<MoneyVisualisation>() : nullptr;
  if (!moneyVisualisation) Log::Error("Component not found: MoneyVisualisation");

  if (LockLevelScore_Change_label) {
    startColor_LockLevelScore_Change = LockLevelScore_Change_label->color;
    LockLevelScore_Change_label->text.clear();
  }
  startColor_LockLevelScore_Change_Negative =
      Color(1.0f, 0.0f, 0.0f, startColor_LockLevelScore_Change.a);
  if (Text* reason = LockLevelScore_Change_Reason_label.get()) {
    color_LockLevelScore_Change_Reason = reason->color;
    reason->text.clear();
  }
  if (Image* backing = LockLevelScore_Change_Reason_backing.get())
    color_LockLevelScore_Change_Reason_backing = backing->color;
  // Must follow the colour reads above: it writes the recorded colours at alpha 0, and reading the
  // labels afterwards would record transparent ones.
  SetChangeReasonAlpha(0.0f);
  if (save_indicator_label) save_indicator_label->text.clear();
  if (saveGO) saveGO->SetActive(false);

  // The save manager and the store must be found before FirstFrameSetUp, which loads through the
  // one and refreshes the other.
  saveLoadData = FindSaveManager(gameObject());
  storeControl = StoreControlGO ? StoreControlGO->GetComponent<StoreControl>() : nullptr;
  if (!storeControl) Log::Warning("Component not found: StoreControl");
  if (!leftToSaveContainer) Log::Error("Component not found: LeftToSaveContainer");
  if (!cityesControl) Log::Error("Component not found: CityesControl");

  // The battle start and the wave director read the level score in their first Update, which
  // may come before ours: the start level must already be in place then.
  FirstFrameSetUp();
}

void SolveScoreAndSaving::Update() {
  if (!stepDone) FirstFrameSetUp();
  if (stepDone) ApplyResetSwitches();
}

void SolveScoreAndSaving::FirstFrameSetUp() {
  // A save that cannot be read leaves the battle at level 0 rather than waiting forever.
  if (ObtainGameData()) {
    const PlayerData& player = *gameData->playerData;
    // The battle begins at the saved start level, not at the best score; a negative stored value
    // counts as 0.
    LockLevelScore = std::max(0, player.StartLockLevelScore);
    nextSaveLvl = NextSavePoint(player.BestLockLevelScore);
    ShowBestLevelScore();
  }
  ShowLevelScore();
  UpdateStore();
  stepDone = true;
}

void SolveScoreAndSaving::ApplyResetSwitches() {
  if (resetLVL) {
    // Cleared before the load, so the switch acts once even if the save cannot be read. The
    // running LockLevelScore and the labels are not changed here.
    resetLVL = false;
    if (ObtainGameData()) {
      gameData->playerData->BestLockLevelScore = 0;
      gameData->playerData->StartLockLevelScore = 0;
      SaveGameData();
    }
  }
  if (resetLVLandMoney) {
    resetLVLandMoney = false;
    if (ObtainGameData() && gameData->playerData->shopAndMoney) {
      PlayerData& player = *gameData->playerData;
      player.BestLockLevelScore = 0;
      player.StartLockLevelScore = 0;
      ShopAndMoney& shop = *player.shopAndMoney;
      shop.Money = kResetMoney;
      shop.MissileLauncherType = 0;
      // Assigning through the pointer resets the values inside the existing record; an absent
      // record stays absent.
      if (shop.stingerUpgrades) *shop.stingerUpgrades = StingerUpgrades();
      if (shop.iglaUpgrades) *shop.iglaUpgrades = IglaUpgrades();
      if (shop.radarUpgrades) *shop.radarUpgrades = RadarUpgrades();
      if (shop.hAWKUpgrades) *shop.hAWKUpgrades = HAWKUpgrades();
      if (shop.s300Upgrades) *shop.s300Upgrades = S300Upgrades();
      SaveGameData();
    }
  }
}

// [SECTION] save manager and store

bool SolveScoreAndSaving::ObtainGameData() {
  // On failure the earlier gameData stays in place, so callers must check the result before they
  // change or save it.
  if (!saveLoadData) return false;
  std::shared_ptr<GameData> data = LoadGameDataLogged(*saveLoadData);
  if (!data || !data->playerData) return false;
  gameData = std::move(data);
  return true;
}

void SolveScoreAndSaving::SaveGameData() {
  if (saveLoadData && gameData) SaveGameDataLogged(*saveLoadData, gameData);
}

void SolveScoreAndSaving::UpdateStore() {
  if (StoreControl* store = storeControl.get()) store->UpdateCurrenLauncherPage();
}

// [SECTION] operations

Ref<GameObject>& SolveScoreAndSaving::ScoreGo(std::size_t type) {
  return this->*kTypeCellFields.at(type).go;
}

Ref<AirCraftScoreCellControl>& SolveScoreAndSaving::CellControl(std::size_t type) {
  return this->*kTypeCellFields.at(type).control;
}

void SolveScoreAndSaving::AddAirCraftDestroy(std::string name, int score) {
  const std::optional<std::size_t> type = AircraftIndexOf(name);
  if (AirCraftScoreCellControl* cell = type ? CellControl(*type).get() : nullptr)
    cell->AddAirCraftDestroyScore(score);
}

void SolveScoreAndSaving::ScoreCellsUnlocker(std::string name, bool cellUnlock, int score) {
  // Only the types that wait for a band have a lock; the first of them named wins.
  AirCraftScoreCellControl* cell = nullptr;
  for (std::size_t type = 0; type < kAircraftTypes.size(); ++type) {
    // The code may stand anywhere in the name. A name that holds only codes of types that do not
    // start locked leaves cell null, and the call does nothing.
    if (kAircraftTypes[type].startsLocked &&
        name.find(kAircraftTypes[type].code) != std::string::npos) {
      cell = CellControl(type).get();
      break;
    }
  }
  if (!cell) return;
  cell->CellVisualisationControl(false, cellUnlock);
  cell->UnknownAirCraftCellControl(score);
}

void SolveScoreAndSaving::AddLockLevelScore(int score) {
  if (score < 0 && cityesControl) ++cityesControl->escapedTargetsNum;

  StopRoutine(currentFadeRoutine_LockLevelScore_Change);
  currentFadeRoutine_LockLevelScore_Change = StartRoutine(FadeText_LockLevelScore_Change(score));
  ShowChangeReason(score);

  // Summed in 64 bits and held at 0 or above: at level 0 a loss of 1 shows "-1" but leaves the
  // level at 0.
  LockLevelScore = ClampToInt(std::max<std::int64_t>(0, std::int64_t{LockLevelScore} + score));

  // Each new best is saved at once; passing a save point only adds the indicator and a new target.
  // Equalling the best changes nothing.
  if (ObtainGameData() && LockLevelScore > gameData->playerData->BestLockLevelScore) {
    const int best = LockLevelScore;
    gameData->playerData->BestLockLevelScore = best;
    SaveGameData();
    ShowBestLevelScore();
    const std::int64_t s = CalculateSaveLVL(LockLevelScore);
    // A save point was passed when the levels before and after the gain differ in their whole
    // number of steps. A gain of 3 from 28 gives 31 with step 10: 28 / 10 = 2 and 31 / 10 = 3
    // differ, so the next save point becomes 40. From 31 to 34 both give 3 and no indicator
    // starts.
    if ((std::int64_t{best} - score) / s != best / s) {
      nextSaveLvl = NextSavePoint(best);
      StartSaveIndicating(true);
    }
  }

  // Losses are reported too: with the next save point at 40, falling from 34 to 33 passes 7.
  if (leftToSaveContainer)
    leftToSaveContainer->LeftToSaveScore(ClampToInt(std::int64_t{nextSaveLvl} - LockLevelScore));
  ShowLevelScore();
}

void SolveScoreAndSaving::AddMoney(float money) {
  // Whole dollars only; a reward too large for the display's counter is capped, not wrapped.
  const double whole = std::isfinite(money) ? std::trunc(static_cast<double>(money)) : 0.0;
  const int dollars = static_cast<int>(
      std::clamp<double>(whole, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  if (moneyVisualisation) moneyVisualisation->AddMoney(dollars);
  BattleStats::Instance().AddMoneyEarned(dollars);
  // Comes last, because the money display has by then written the new total to the save that the
  // store pages read.
  UpdateStore();
}

void SolveScoreAndSaving::StartSaveIndicating(bool active) {
  // Stopping first keeps a single indicator routine running, and a new save point restarts its
  // time. A stopped routine does not reach its own hiding step, so the inactive case hides saveGO
  // here.
  StopRoutine(routine_save_indicator);
  if (active)
    routine_save_indicator = StartRoutine(SaveIndicating());
  else if (saveGO && saveGO->activeSelf())
    saveGO->SetActive(false);
}

// [SECTION] labels and routines

void SolveScoreAndSaving::ShowLevelScore() {
  if (LockLevelScore_label) LockLevelScore_label->text = CappedScoreText(LockLevelScore);
}

void SolveScoreAndSaving::ShowBestLevelScore() {
  if (BestLockLevelScore_label && gameData && gameData->playerData)
    BestLockLevelScore_label->text = std::to_string(gameData->playerData->BestLockLevelScore);
}

Routine SolveScoreAndSaving::FadeText_LockLevelScore_Change(int score) {
  // This is no coroutine itself: it picks sign and colour and returns FadeChangeText's routine. A
  // score of 0 is no gain, so it gets no plus and the red colour.
  const bool gain = score >= 1;
  return FadeChangeText(
      LockLevelScore_Change_label, (gain ? "+" : "") + std::to_string(score),
      gain ? startColor_LockLevelScore_Change : startColor_LockLevelScore_Change_Negative,
      fadeDuration_LockLevelScore_Change);
}

void SolveScoreAndSaving::ShowChangeReason(int score) {
  // Only an escape lowers the score; any other change takes the reason away with the "-1".
  StopRoutine(currentReasonRoutine_LockLevelScore_Change);
  if (score >= 0) {
    SetChangeReasonAlpha(0.0f);
    return;
  }
  currentReasonRoutine_LockLevelScore_Change =
      StartRoutine(FadeText_LockLevelScore_Change_Reason());
}

void SolveScoreAndSaving::SetChangeReasonAlpha(float alpha) {
  if (Text* label = LockLevelScore_Change_Reason_label.get()) {
    // Starts from the recorded colour on each call, so the factor does not build up over the
    // frames: a recorded alpha of 0.8 with factor 0.5 gives 0.4 however often it runs.
    label->color = color_LockLevelScore_Change_Reason;
    label->color.a *= alpha;
  }
  if (Image* backing = LockLevelScore_Change_Reason_backing.get()) {
    backing->color = color_LockLevelScore_Change_Reason_backing;
    backing->color.a *= alpha;
  }
}

// Held, then faded as the change text fades: frame time, so it stands still while paused.
Routine SolveScoreAndSaving::FadeText_LockLevelScore_Change_Reason() {
  if (Text* label = LockLevelScore_Change_Reason_label.get()) label->text = escapeReasonText;
  const float hold = holdDuration_LockLevelScore_Change_Reason;
  const float fade = fadeDuration_LockLevelScore_Change;
  float elapsed = 0.0f;
  while (elapsed < hold + fade) {
    // Until the hold ends the quotient is negative and clamps to 0, which keeps full alpha. With
    // hold 2 and fade 1, the factor is 1 at 1 s and 0.5 at 2.5 s.
    SetChangeReasonAlpha(1.0f - Mathf::Clamp01((elapsed - hold) / fade));
    elapsed += Time::deltaTime();
    co_await NextFrame{};
  }
  SetChangeReasonAlpha(0.0f);
}

Routine SolveScoreAndSaving::SaveIndicating() {
  if (saveGO) saveGO->SetActive(true);
  float elapsed = 0.0f;
  while (elapsed < duration_save_indicator) {
    // One dot step lasts a sixteenth of the duration, so the dots run from 0 to 3 four times. With
    // a duration of 2 s a step is 0.125 s: at 0.3 s the floor is 2 and two dots show. A duration
    // of 0 skips the loop, so there is no division by 0.
    const int dots =
        static_cast<int>(std::floor(elapsed / (duration_save_indicator * 0.0625f))) % 4;
    if (save_indicator_label) save_indicator_label->text = "Saving " + std::string(dots, '.');
    elapsed += Time::deltaTime();
    co_await NextFrame{};
  }
  if (save_indicator_label) save_indicator_label->text.clear();
  if (saveGO) saveGO->SetActive(false);
}

namespace {
// The battle reaches the keeper through this link (it cannot name the class).
[[maybe_unused]] const bool kScoreKeeperLinked =
    ScoreKeeperLink::Register(ScoreKeeperLink::For<SolveScoreAndSaving>());
}  // namespace

}  // namespace cg
