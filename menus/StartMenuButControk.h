// StartMenuButControk.h -- the menu's new-battle, continue and quit buttons, and three
// maintenance operations for the online leaderboard that no player button uses.
//
// The choice reaches the battle through the save: StartLockLevelScore, read by the score keeper.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "names/SceneNames.h"
#include "online/NetTableFill.h"
#include "online/ServerCommunication.h"
#include "online/TableControl.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace cg {

class LoadingManager;
class SaveLoadData;
struct GameData;

class StartMenuButControk : public Behaviour {
  CG_COMPONENT(StartMenuButControk)
 public:
  std::string sceneName = names::kMainScene;
  Ref<GameObject> SceneLoading;  // carries the LoadingManager
  Ref<LoadingManager> loadingManager;
  Ref<Button> ContinueBut;
  std::int32_t continueLvl = 0;  // level score at which continue starts
  Ref<Text> ContinueButTextComponent;
  Ref<Text> ContinueLevl;
  Ref<SaveLoadData> saveLoadData;  // on "GameSetttings/GameSaveLoad"
  std::shared_ptr<GameData> gameData;
  Ref<GameObject> netControl;  // carries the game server client
  // The menu works without the online part (offline builds, tests).
  Ref<ServerCommunication> serverCommunication;
  bool updateSets = true;           // refresh the continue button on the next frame
  Ref<GameObject> tableControlObj;  // the leaderboard panel
  Ref<TableControl> tableControl;
  Ref<NetTableFill> netTableFill;
  std::int32_t id = 0;  // not read

  // Continue is offered from this best level score on.
  static constexpr std::int32_t kContinueFromLevel = 5;

  void Start() override;
  void Update() override;

  void StartGame();
  void ContinueGame();
  void GameExit();

  // Maintenance of the online leaderboard.
  void AddData();
  void GetList();
  void Test();

 private:
  void StartAt(std::int32_t startLevel);
  bool ServerReady(const char* operation) const;
};

// The twelve sample accounts AddData seeds, in the order it sends them.
struct SampleAccount {
  const char* name;
  std::int32_t score;
};
const SampleAccount* SampleAccounts(std::size_t* count);

}  // namespace cg
