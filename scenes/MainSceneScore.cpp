// MainSceneScore.cpp -- the score HUD: cells along the top left, level and best score at the top
// centre, money under the store button, messages in the middle, the city state on the left.
#include "scenes/MainSceneScore.h"

#include <array>
#include <string>
#include <string_view>

#include "battle/AircraftTypes.h"
#include "battle/ButtonsActions.h"
#include "battle/EnemyActions.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/AirCraftScoreCellControl.h"
#include "progress/CityesControl.h"
#include "progress/LeftToSaveContainer.h"
#include "progress/MoneyVisualisation.h"
#include "progress/SolveScoreAndSaving.h"
#include "scenes/HudSprites.h"
#include "scenes/SceneWidgets.h"

namespace cg {

namespace {

struct HudDesign {
  // Five cells from the top left corner, clear of the level score in the middle.
  static constexpr Vector2 cellSize{96.0f, 64.0f};
  static constexpr float cellSpacing = 102.0f;
  static constexpr Vector2 firstCell{16.0f, -16.0f};
  static constexpr Color panel{0.06f, 0.10f, 0.14f, 0.62f};
  static constexpr Color lockedPanel{0.10f, 0.10f, 0.12f, 0.72f};
  static constexpr Color text{0.92f, 0.95f, 0.9f, 1.0f};
  static constexpr Color gain{0.45f, 1.0f, 0.45f, 1.0f};  // the change texts' designed colour
  static constexpr Color loss{1.0f, 0.38f, 0.32f, 1.0f};  // a red that reads on the dark plate
  static constexpr Color money{1.0f, 0.86f, 0.3f, 1.0f};
};

using widgets::Label;
using widgets::Placed;
using widgets::Plate;
using widgets::Stretched;

// One cell per type. The locked cells show the level score at which the wave director adds the
// type (its band levels); the director rewrites them as the battle goes.
GameObject& BuildCell(GameObject& row, std::size_t type) {
  // The index also selects from kBandLevels below, so both tables must list the types in the same
  // order.
  const AircraftType& design = kAircraftTypes[type];
  const int index = static_cast<int>(type);
  // Type 2, for example, lands at x = 16 + 102 * 2 = 220; y is the same for the whole row.
  const Vector2 position(HudDesign::firstCell.x + HudDesign::cellSpacing * index,
                         HudDesign::firstCell.y);
  GameObject& cell =
      Placed(row, std::string(design.scoreCell), {0, 1}, position, HudDesign::cellSize);
  auto& control = cell.AddComponent<AirCraftScoreCellControl>();
  control.UnknownAirCraftFlag = design.startsLocked;
  // A type that is open from the start gets 0, and its band level is not read.
  control.UnknownAirCraftScore = design.startsLocked ? EnemyActions::kBandLevels[type] : 0;

  // The type's silhouette by its name, the kill count under them: a player learns the shapes
  // from the cells.
  GameObject& count = Stretched(cell, "AirCraft_Parts");
  Plate(count, hud::kPanel, HudDesign::panel);
  Plate(Placed(count, "Silhouette", {0, 1}, {6, -5}, {28, 28}), design.silhouette,
        Color(0.85f, 0.95f, 0.85f, 0.95f));
  Label(Placed(count, "Caption", {1, 1}, {-4, -9}, {58, 18}), std::string(design.caption), 14,
        HudDesign::text, TextAnchor::MiddleCenter);
  Label(Placed(count, "AIRCRAFT_Count", {0.5f, 0}, {-4, 3}, {56, 30}), "0", 24, HudDesign::text,
        TextAnchor::MiddleCenter);
  // The builder looks this label up again as "AirCraft_Parts/AIRCRAFT_Count_Change" to give it to
  // the buttons, so a rename has to be made in both places.
  Label(Placed(count, "AIRCRAFT_Count_Change", {1, 0}, {-2, 7}, {32, 22}), "", 15, HudDesign::gain,
        TextAnchor::MiddleCenter);

  // The locked look covers the same area as the counted one. Both are built for every type, so
  // unlocking needs no new widgets, just a change of which half is active.
  GameObject& locked = Stretched(cell, "UNKNOWN_Parts");
  Plate(locked, hud::kPanel, HudDesign::lockedPanel);
  Plate(Placed(locked, "Silhouette", {0, 1}, {6, -5}, {28, 28}), design.silhouette,
        Color(0.5f, 0.5f, 0.55f, 0.6f));
  Label(Placed(locked, "Caption", {1, 1}, {-4, -9}, {58, 18}), std::string(design.caption), 14,
        Color(0.6f, 0.6f, 0.62f, 1.0f), TextAnchor::MiddleCenter);
  Label(Placed(locked, "FrontText", {0.5f, 0}, {0, 5}, {96, 26}), "", 17,
        Color(1.0f, 0.62f, 0.28f, 1.0f), TextAnchor::MiddleCenter);
  // The two flags are opposites: exactly one half of a new cell is active.
  count.SetActive(!design.startsLocked);
  locked.SetActive(design.startsLocked);
  return cell;
}

// Returns the whole pill with its text inside, so switching the returned object off hides both.
// The pill is left active here.
GameObject& BuildCityState(GameObject& hud, const char* name, const char* caption, Color color,
                           Vector2 position) {
  GameObject& state = Placed(hud, name, {0, 1}, position, {260, 32});
  Plate(state, hud::kPill, color);
  Label(Stretched(state, "Text"), caption, 18, Color::white(), TextAnchor::MiddleCenter);
  return state;
}

}  // namespace

void BuildMainSceneScore(Scene& scene, GameObject& gameMaster, GameObject& screenArea) {
  hud::RegisterSprites();
  // Under the battle screen's controls, so the briefing, the pause and the store hide it too.
  GameObject* parts = screenArea.FindChild("MainScreenParts");
  GameObject& hud = Stretched(parts ? *parts : screenArea, "ScoreHud");

  GameObject& row = Stretched(hud, "ScoreCells");
  std::array<GameObject*, kAircraftTypes.size()> cells{};
  for (std::size_t i = 0; i < kAircraftTypes.size(); ++i)
    cells[i] = &BuildCell(row, i);

  // Money on a dark pill with a coin, so it reads over the sky and the ground alike.
  GameObject& money = Placed(hud, "Money", {1, 1}, {-120, -126}, {200, 64});
  Plate(Placed(money, "Plate", {0.5f, 1}, {0, -18}, {176, 40}), hud::kPill, HudDesign::panel);
  Plate(Placed(money, "Coin", {0, 1}, {30, -18}, {30, 30}), hud::kCoin, Color::white());
  Label(Placed(money, "Money_Count", {0.5f, 1}, {-8, -18}, {140, 32}), "0", 26, HudDesign::money,
        TextAnchor::MiddleRight);
  Label(Placed(money, "Money_Count_Change", {0.5f, 0}, {-8, 2}, {140, 24}), "", 20, HudDesign::gain,
        TextAnchor::MiddleRight);
  money.AddComponent<MoneyVisualisation>();

  GameObject& level = Placed(hud, "LevelScore", {0.5f, 1}, {0, -12}, {150, 80});
  Plate(Placed(level, "Plate", {0.5f, 0.5f}, {0, 0}, {150, 76}), hud::kPanel, HudDesign::panel);
  Label(Placed(level, "Caption", {0.5f, 1}, {0, -2}, {150, 18}), "LEVEL", 14, HudDesign::text,
        TextAnchor::MiddleCenter);
  Text& levelLabel = Label(Placed(level, "LockLevelScore", {0.5f, 0.5f}, {0, 2}, {110, 36}), "0",
                           32, HudDesign::text, TextAnchor::MiddleCenter);
  Text& changeLabel = Label(Placed(level, "LockLevelScore_Change", {0.5f, 0.5f}, {75, 2}, {60, 30}),
                            "", 22, HudDesign::gain, TextAnchor::MiddleLeft);
  Text& bestLabel = Label(Placed(level, "BestLockLevelScore", {0.5f, 0}, {40, 4}, {80, 18}), "0",
                          14, Color(0.8f, 0.85f, 0.8f, 1.0f), TextAnchor::MiddleLeft);
  Label(Placed(level, "BestCaption", {0.5f, 0}, {-32, 4}, {60, 18}), "BEST", 14,
        Color(0.8f, 0.85f, 0.8f, 1.0f), TextAnchor::MiddleRight);
  // Under the box, so it goes wherever the box goes: why the level just fell, on a plate of
  // its own so it reads over a bright sky.
  GameObject& reason =
      widgets::Centred(level, "LockLevelScore_Change_Reason", {0.5f, 0}, {0, -18}, {300, 26});
  Image& reasonBacking = Plate(reason, hud::kPill, HudDesign::panel);
  Text& reasonLabel =
      Label(Stretched(reason, "Text"), "", 18, HudDesign::loss, TextAnchor::MiddleCenter);

  // Below the reason, which may show at the same time.
  GameObject& save = Placed(hud, "SaveIndicator", {0.5f, 1}, {0, -128}, {200, 36});
  Plate(save, hud::kPill, HudDesign::panel);
  Text& saveLabel = Label(Stretched(save, "Text"), "", 22, HudDesign::text, TextAnchor::MiddleLeft);

  GameObject& leftToSave = Placed(hud, "LeftToSave", {0.5f, 0.5f}, {0, 160}, {640, 50});
  Label(Stretched(leftToSave, "Text"), "", 30, Color(1, 1, 1, 0), TextAnchor::MiddleCenter);
  auto& leftToSaveContainer = leftToSave.AddComponent<LeftToSaveContainer>();

  GameObject& city = Stretched(hud, "CityState");
  auto& cityState = city.AddComponent<CityesControl>();
  cityState.stateOneGO = &BuildCityState(city, "StateOne", "CITY UNDER FIRE",
                                         Color(0.85f, 0.45f, 0.1f, 0.8f), {16, -90});
  cityState.stateTwoGO = &BuildCityState(city, "StateTwo", "CAPITAL IN DANGER",
                                         Color(0.8f, 0.1f, 0.1f, 0.85f), {16, -124});
  if (GameObject* inProgress = scene.Find("EnemyTargets/InProgress"))
    cityState.enemyTargetsParent = inProgress;
  else
    Log::Warning("EnemyTargets not built before the score display; the city state stays idle.");

  auto* keeper = gameMaster.GetComponent<SolveScoreAndSaving>();
  if (!keeper) keeper = &gameMaster.AddComponent<SolveScoreAndSaving>();
  for (std::size_t i = 0; i < cells.size(); ++i)
    keeper->ScoreGo(i) = cells[i];
  keeper->Money_ScoreGo = &money;
  keeper->LockLevelScore_label = &levelLabel;
  keeper->LockLevelScore_Change_label = &changeLabel;
  keeper->LockLevelScore_Change_Reason_label = &reasonLabel;
  keeper->LockLevelScore_Change_Reason_backing = &reasonBacking;
  keeper->BestLockLevelScore_label = &bestLabel;
  keeper->saveGO = &save;
  keeper->save_indicator_label = &saveLabel;
  keeper->leftToSaveContainer = &leftToSaveContainer;
  keeper->cityesControl = &cityState;
  if (GameObject* store = scene.Find("StorePanel")) keeper->StoreControlGO = store;

  // The battle's buttons hide the frozen change texts when the store closes.
  if (auto* buttons = screenArea.GetComponent<ButtonsActions>()) {
    buttons->moneyChangeText = money.FindChild("Money_Count_Change")->GetComponent<Text>();
    Ref<Text>* changes[] = {&buttons->mi8ChangeText, &buttons->ka52ChangeText,
                            &buttons->mig31ChangeText, &buttons->il76ChangeText,
                            &buttons->tu160ChangeText};
    for (std::size_t i = 0; i < cells.size(); ++i)
      *changes[i] =
          cells[i]->FindChild("AirCraft_Parts/AIRCRAFT_Count_Change")->GetComponent<Text>();
  }
}

}  // namespace cg
