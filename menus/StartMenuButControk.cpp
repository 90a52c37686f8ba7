// StartMenuButControk.cpp -- new battle at level 0, continue at the last save point.
#include "menus/StartMenuButControk.h"

#include <array>

#include "menus/LoadingManager.h"
#include "persistence/GameData.h"
#include "persistence/SaveAccess.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "progress/SolveScoreAndSaving.h"

namespace cg {

// Connects the menu's buttons to the save and the scene loader. While updateSets is raised, Update
// reads the best level score and decides whether continue is offered and from which level. Both
// start buttons go through StartAt, which writes the start level into the save and only then asks
// the LoadingManager for the battle scene. The leaderboard operations stand apart from this path:
// each first asks ServerReady whether the server client was found in Start.
CG_REFLECT(StartMenuButControk, CG_FIELD(sceneName), CG_FIELD(SceneLoading),
           CG_FIELD(loadingManager), CG_FIELD(ContinueBut), CG_FIELD(continueLvl),
           CG_FIELD(ContinueButTextComponent), CG_FIELD(ContinueLevl), CG_FIELD(saveLoadData),
           CG_FIELD(netControl), CG_FIELD(serverCommunication), CG_FIELD(updateSets),
           CG_FIELD(tableControlObj), CG_FIELD(tableControl), CG_FIELD(netTableFill), CG_FIELD(id),
           CG_OP(StartGame), CG_OP(ContinueGame), CG_OP(GameExit), CG_OP(AddData), CG_OP(GetList),
           CG_OP(Test))

namespace {
constexpr std::array<SampleAccount, 12> kSampleAccounts = {{{"RedSkyHunter", 10},
                                                            {"NightFalcon7", 40},
                                                            {"IglaMaster", 90},
                                                            {"StingerAce", 170},
                                                            {"RadarGhost", 220},
                                                            {"SteelHawk21", 300},
                                                            {"CapitalShield", 430},
                                                            {"FrostBattery", 610},
                                                            {"SkyWarden99", 790},
                                                            {"IronDome2", 950},
                                                            {"LastLineAA", 1440},
                                                            {"GuardOfMoscow", 2000}}};
}  // namespace

// Gives access to the table without copying it. The pointer leads into static storage, so it stays
// valid and must not be freed; count is written unconditionally and must not be null.
const SampleAccount* SampleAccounts(std::size_t* count) {
  *count = kSampleAccounts.size();
  return kSampleAccounts.data();
}

void StartMenuButControk::Start() {
  saveLoadData = FindSaveManager(gameObject());
  // Each lookup tolerates an unassigned object and leaves a null reference, which the later
  // methods check before use.
  loadingManager = SceneLoading ? SceneLoading->GetComponent<LoadingManager>() : nullptr;
  if (!loadingManager) Log::Error("LoadingManager not found on SceneLoading.");
  serverCommunication = netControl ? netControl->GetComponent<ServerCommunication>() : nullptr;
  tableControl = tableControlObj ? tableControlObj->GetComponent<TableControl>() : nullptr;
  netTableFill = tableControlObj ? tableControlObj->GetComponent<NetTableFill>() : nullptr;
  // The online part may be absent (offline builds, tests): the menu plays on without it.
  if (!serverCommunication)
    Log::Info("ServerCommunication not found: leaderboard maintenance off.");
}

void StartMenuButControk::Update() {
  // The request stays raised until a load succeeds: the early returns here and below skip the
  // reset at the end, so the refresh is tried again on the next frame.
  if (!updateSets || !saveLoadData) return;
  gameData = LoadGameDataLogged(*saveLoadData);
  if (!gameData || !gameData->playerData) return;
  const std::int32_t best = gameData->playerData->BestLockLevelScore;
  // With kContinueFromLevel at 5, a best score of 4 disables the button, dims its caption to half
  // and empties the level text, while 5 enables all three.
  const bool offered = best >= kContinueFromLevel;
  if (Button* button = ContinueBut.get()) button->interactable = offered;
  if (Text* caption = ContinueButTextComponent.get()) caption->SetAlpha(offered ? 1.0f : 0.5f);
  // The level comes from the save point that belongs to the best score, not from the score itself.
  // When continue is not offered, continueLvl keeps its earlier value.
  if (offered) continueLvl = SolveScoreAndSaving::LastSavePoint(best);
  if (Text* level = ContinueLevl.get())
    level->text = offered ? "(Lvl: " + std::to_string(continueLvl) + ")" : std::string();
  updateSets = false;
}

void StartMenuButControk::StartAt(std::int32_t startLevel) {
  // The battle reads the start level when it opens: a second choice during the load must not
  // change the level of the battle the first one is loading.
  if (loadingManager && loadingManager->loading()) return;
  if (saveLoadData) {
    // The save is loaded afresh because the copy held since the last refresh may be out of date,
    // and the whole object is written back below.
    gameData = LoadGameDataLogged(*saveLoadData);
    if (gameData && gameData->playerData) {
      gameData->playerData->StartLockLevelScore = startLevel;
      // Must come before LoadScene, since the battle takes its start level from the save. Without
      // a usable save this step is skipped and the scene is still requested.
      SaveGameDataLogged(*saveLoadData, gameData);
    }
  }
  if (loadingManager) loadingManager->LoadScene(sceneName);
}

void StartMenuButControk::StartGame() {
  StartAt(0);
}

void StartMenuButControk::ContinueGame() {
  // Uses the level worked out by the last refresh in Update, so button and caption agree.
  StartAt(continueLvl);
}

void StartMenuButControk::GameExit() {
  SceneLoading::Quit();
}

// Returns whether a request can go out, and logs the named operation as not sent otherwise;
// callers must return on false because they dereference serverCommunication next.
bool StartMenuButControk::ServerReady(const char* operation) const {
  if (serverCommunication) return true;
  Log::Error(std::string("ServerCommunication not found: ") + operation + " not sent.");
  return false;
}

// The three maintenance requests run as routines of this behaviour; without the game server
// client they log and send nothing.
void StartMenuButControk::AddData() {
  if (!ServerReady("AddData")) return;
  // Starts one routine per account without waiting for the previous one to finish; the empty
  // callback discards each answer.
  for (const SampleAccount& account : kSampleAccounts)
    StartRoutine(serverCommunication->SendNewUserToServer(
        account.name, account.score, std::string(), "No comment", [](std::int32_t) {}));
}

void StartMenuButControk::GetList() {
  if (!ServerReady("GetList")) return;
  serverCommunication->RequestDataListFromServer();
}

void StartMenuButControk::Test() {
  if (!ServerReady("Test")) return;
  StartRoutine(serverCommunication->GetUserDataFromServer(
      245, "ffffffffff", [](const std::string& text) { Log::Info("score: " + text); }));
}

}  // namespace cg
