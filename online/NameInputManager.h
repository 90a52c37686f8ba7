// NameInputManager.h -- the player identity driver of the menu: every 10 seconds it refreshes
// the profile, pings the server, uploads the best score and store state and refreshes the
// leaderboard; it opens the registration and login panel while there is no valid registration.
//
// The registration state lives in the saved PlayerData.ID: 0 none, above 0 the server's
// number, below 0 the error code of the last failed attempt.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "online/MenuRefresh.h"
#include "online/NetTableFill.h"
#include "online/ProfileControl.h"
#include "online/RegLogControl.h"
#include "online/ServerCommunication.h"
#include "online/TableControl.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/MyTimerControl.h"

namespace cg {

class NameInputManager : public Behaviour {
  CG_COMPONENT(NameInputManager)
 public:
  Ref<GameObject> RegLogPanel;
  Ref<RegLogControl> regLogControl;  // found on RegLogPanel
  bool stepDone = false;
  Ref<SaveLoadData> saveLoadData;  // found on "GameSetttings/GameSaveLoad"
  std::int32_t minNameLength = 5;  // also the shortest Game ID
  std::int32_t maxNameLength = 15;
  std::optional<std::string> countryParamsJSON;  // the geolocation answer, once it came
  std::int64_t UpdateInterval = 10000;           // ms between refresh cycles
  MyTimerControl updateIntervalTimer;
  std::int64_t serverAnsweWaitTime = 5000;  // ms a registration or login may take
  MyTimerControl serverAnsweWaitTimer;
  bool stopUpdaiting = false;  // paused while there is no valid registration
  bool serverAnsweDone = false;
  Ref<GameObject> netControl;
  Ref<ServerCommunication> serverCommunication;  // found on netControl
  Ref<GameObject> tableControlObj;               // the leaderboard panel
  Ref<TableControl> tableControl;                // found on tableControlObj
  Ref<NetTableFill> netTableFill;                // found on tableControlObj
  Ref<ProfileControl> profileControl;            // found on this object
  // The menu's refresher (StartSceneControl), found on this object; raised after a login.
  Ref<MenuRefresh> startSceneControl;

  void Start() override;
  void Update() override;
  void SetNewNameAndGameID(std::string playerName, std::int32_t gameID);

 private:
  void ScoreUpdate();
  void OnPing(const std::string& answer);
  void OnUpload(std::int32_t uploadedId, const std::string& answer);
  void OnTable(std::int32_t askedId, const std::string& answer);
  void OnRegistered(const std::string& name, std::int32_t number);
  void OnLogin(const std::string& name, const std::string& answer);
  void ShowWarningFor(std::int32_t id);
  std::shared_ptr<GameData> Load();
  void Save(const std::shared_ptr<GameData>& data);
};

}  // namespace cg
