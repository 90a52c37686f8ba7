// ScoreFixture.cpp -- builds the score test scene by hand, with the child names the displays
// look up.
#include "tests/progress/ScoreFixture.h"

#include "names/SceneNames.h"
#include "persistence/GameSettingsObjects.h"

namespace cg_test {

namespace {

// The colour, alpha included, is the designed look: the change labels return to it at each new
// message and fade from its alpha.
Text& AddLabel(GameObject& parent, const std::string& name, Color color = Color::white()) {
  auto& t = parent.AddChild(name).AddComponent<Text>();
  t.color = color;
  return t;
}

// Builds one score cell with both of its faces: the kill count with its change label, and the
// locked face with its level text. A locked cell starts at level 25, an open one at 0.
AirCraftScoreCellControl& AddCell(GameObject& parent, const std::string& name, bool locked) {
  GameObject& cell = parent.AddChild(name);
  auto& control = cell.AddComponent<AirCraftScoreCellControl>();
  control.UnknownAirCraftFlag = locked;
  control.UnknownAirCraftScore = locked ? 25 : 0;
  GameObject& count = cell.AddChild(names::kAirCraft_Parts);
  AddLabel(count, names::kAIRCRAFT_Count);
  AddLabel(count, names::kAIRCRAFT_Count_Change, Color(0, 1, 0, 0.8f));
  AddLabel(cell.AddChild(names::kUNKNOWN_Parts), names::kFrontText);
  return control;
}

}  // namespace

ScoreScene::ScoreScene(Parts parts) {
  // Comes before any object is built, so nothing in the scene can start on another clock.
  SetWallClock(&clock);
  scene = &world.CreateActiveScene(names::kMainScene);
  // Without this part saves stays null, and Seed, which goes through it, must not be called.
  if (parts.saveManager)
    saves = AddGameSettingsObjects(*scene)
                .FindChild(names::kGameSaveLoad)
                ->GetComponent<SaveLoadData>();

  GameObject& enemies = scene->CreateObject(names::kEnemyTargets);
  tracker = &enemies.AddChild(names::kInProgress).AddComponent<CurrentAirCruftsState>();

  // Runs before "GameMaster" exists, because objects update in the order they were created. Moved
  // below the next line, its objects would update after the keeper.
  if (parts.before) parts.before(*scene);
  gameMaster = &scene->CreateObject(names::kGameMaster);
  keeper = &gameMaster->AddComponent<SolveScoreAndSaving>();

  if (parts.store) {
    actions = &gameMaster->AddComponent<GameActions>();
    store = BuildTestStore(*scene);
    keeper->StoreControlGO = store.panel;
  }
  // From here on only displays are built. Without them the cells, labels and city stay null, both
  // here and in the keeper, yet Kill and Escape still work since they go through the keeper alone.
  if (!parts.displays) return;

  GameObject& hud = scene->CreateObject(names::kScreenArea);
  const char* names[] = {"MI8", "KA52", "MIG31", "IL76", "TU160"};
  // Only the first cell, the Mi-8, starts open; the other four are locked.
  for (int i = 0; i < 5; ++i)
    cells[static_cast<std::size_t>(i)] = &AddCell(hud, names[i], i > 0);
  keeper->MI8_ScoreGo = &cells[0]->gameObject();
  keeper->KA52_ScoreGo = &cells[1]->gameObject();
  keeper->MIG31_ScoreGo = &cells[2]->gameObject();
  keeper->IL76_ScoreGo = &cells[3]->gameObject();
  keeper->TU160_ScoreGo = &cells[4]->gameObject();

  GameObject& moneyGO = hud.AddChild(names::kMoney);
  AddLabel(moneyGO, names::kMoney_Count);
  AddLabel(moneyGO, names::kMoney_Count_Change, Color(1, 1, 0, 0.9f));
  money = &moneyGO.AddComponent<MoneyVisualisation>();
  keeper->Money_ScoreGo = &moneyGO;

  level = &AddLabel(hud, "LockLevelScore");
  change = &AddLabel(hud, "LockLevelScore_Change", Color(0.2f, 0.9f, 0.3f, 0.8f));
  best = &AddLabel(hud, "BestLockLevelScore");
  saveGO = &hud.AddChild("SaveIndicator");
  saveText = &AddLabel(*saveGO, names::kText);
  keeper->LockLevelScore_label = level;
  keeper->LockLevelScore_Change_label = change;
  keeper->BestLockLevelScore_label = best;
  keeper->saveGO = saveGO;
  keeper->save_indicator_label = saveText;

  GameObject& left = hud.AddChild("LeftToSave");
  AddLabel(left, names::kText);
  leftToSave = &left.AddComponent<LeftToSaveContainer>();
  keeper->leftToSaveContainer = leftToSave;

  GameObject& cityGO = hud.AddChild("CityState");
  city = &cityGO.AddComponent<CityesControl>();
  // The city gets the object that carries the tracker, so a test sets the aircraft seen through
  // tracker->targetsNum.
  city->enemyTargetsParent = &tracker->gameObject();
  city->stateOneGO = &cityGO.AddChild("StateOne");
  city->stateTwoGO = &cityGO.AddChild("StateTwo");
  keeper->cityesControl = city;
}

// The constructor handed out the address of a member. This body runs before the members are
// destroyed, so the pointer never outlives the clock.
ScoreScene::~ScoreScene() {
  SetWallClock(nullptr);
}

// Loads the tree, changes three values and writes it back, so the rest of the save keeps its
// contents. Call it before the first Step, where the score and the money are read.
void ScoreScene::Seed(const Saved& saved) {
  auto tree = saves->LoadGameData();
  tree->playerData->BestLockLevelScore = saved.best;
  tree->playerData->StartLockLevelScore = saved.start;
  tree->playerData->shopAndMoney->Money = saved.money;
  saves->SaveGameData(tree);
}

// Reads through a fresh manager with its own path, so it sees what reached the disk and not what
// another component holds in memory.
Saved ScoreScene::ReadBack() const {
  SaveLoadData reader;
  reader.filePath = (data.path() / "gameData.xml").string();
  auto tree = reader.LoadGameData();
  return {tree->playerData->BestLockLevelScore, tree->playerData->StartLockLevelScore,
          tree->playerData->shopAndMoney->Money};
}

void ScoreScene::Step(double seconds) {
  // The wall clock moves first, so components updating in this frame already see the new time.
  clock.AdvanceSeconds(seconds);
  world.Step(seconds);
}

void ScoreScene::Seconds(double seconds) {
  // Rounded to the nearest whole frame, so an inexact product cannot lose one: 1.1 s is 66 frames
  // and 0.5 s is 30.
  for (int i = 0, n = static_cast<int>(seconds * 60.0 + 0.5); i < n; ++i)
    Step();
}

void ScoreScene::Kill(const std::string& aircraftName, int lvlPrice, float dollars) {
  // The order matters: cell first, then level, then money, so the payment finds the kill already
  // counted.
  keeper->Call("AddAirCraftDestroy", {Value(aircraftName), Value(1)});
  keeper->Call("AddLockLevelScore", {Value(lvlPrice)});
  keeper->Call("AddMoney", {Value(dollars)});
}

void ScoreScene::Escape(int lvlPenalty) {
  // Callers pass a positive penalty and the sign is turned here; the keeper takes a negative
  // change as an escape.
  keeper->Call("AddLockLevelScore", {Value(-lvlPenalty)});
}

Text& ScoreScene::CellLabel(int cell, std::string_view path) const {
  return *cells[static_cast<std::size_t>(cell)]->gameObject().FindChild(path)->GetComponent<Text>();
}

}  // namespace cg_test
