// NameInputManager.cpp -- the refresh cycle, the registration and login requests and their
// answers.
//
// Every answer handler loads the saved record as it is when the answer arrives and changes only
// the fields it owns, so money earned or a purchase made while a request was out is never
// overwritten by an older copy.
#include "online/NameInputManager.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "online/JsonFields.h"
#include "online/MenuRefreshLink.h"
#include "online/ServerCamp.h"
#include "persistence/GameDataJson.h"
#include "persistence/SaveAccess.h"
#include "persistence/StringSecurity.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/io/DeviceInfo.h"

namespace cg {

// Drives the player's registration, whose state is the saved PlayerData.ID. ScoreUpdate pings the
// server, OnPing either uploads or pauses the cycle and opens the panel, and a successful upload
// leads on to the leaderboard request. SetNewNameAndGameID starts a registration or login, whose
// handler sets serverAnsweDone; Update then closes the panel and lifts the pause. Answers change
// the saved record, and a later cycle reads it back to choose between uploading and warning. Start
// must run first, since it finds the components used here.
CG_REFLECT(NameInputManager, CG_FIELD(RegLogPanel), CG_FIELD(regLogControl), CG_FIELD(stepDone),
           CG_FIELD(saveLoadData), CG_FIELD(minNameLength), CG_FIELD(maxNameLength),
           CG_FIELD(UpdateInterval), CG_FIELD(serverAnsweWaitTime), CG_FIELD(stopUpdaiting),
           CG_FIELD(serverAnsweDone), CG_FIELD(netControl), CG_FIELD(serverCommunication),
           CG_FIELD(tableControlObj), CG_FIELD(tableControl), CG_FIELD(netTableFill),
           CG_FIELD(profileControl), CG_FIELD(startSceneControl))

namespace {

// "yyyy-MM-dd HH:mm:ss.fff" in local time, 24-hour clock.
std::string LocalTimeText() {
  const std::int64_t ms = WallClock().NowLocalMs();
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);  // the offset is already in ms
  char buf[96];          // room for any int in every field, so nothing is cut
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(ms % 1000));
  return buf;
}

std::string CampOf(const PlayerData& player) {
  return player.shopAndMoney ? GameDataJson::ShopAndMoneyToJson(*player.shopAndMoney) : "";
}

}  // namespace

void NameInputManager::Start() {
  if (RegLogPanel) regLogControl = RegLogPanel->GetComponent<RegLogControl>();
  // The panel gets the same limits because OnPing treats a saved name below minNameLength as no
  // registration; a panel that let shorter names through would be opened again.
  if (regLogControl)
    regLogControl->SetParametersForRegistrAndLogin(minNameLength, maxNameLength);
  else
    Log::Error("Component not found: RegLogControl");
  saveLoadData = FindSaveManager(gameObject());
  if (netControl) serverCommunication = netControl->GetComponent<ServerCommunication>();
  if (!serverCommunication) Log::Error("Component not found: ServerCommunication");
  if (tableControlObj) {
    tableControl = tableControlObj->GetComponent<TableControl>();
    netTableFill = tableControlObj->GetComponent<NetTableFill>();
  }
  if (!netTableFill) Log::Error("Component not found: NetTableFill");
  profileControl = GetComponent<ProfileControl>();
  if (!profileControl) Log::Error("Component not found: ProfileControl");
  startSceneControl = MenuRefreshLink::Find(gameObject());
  if (!startSceneControl) Log::Warning("Component not found: StartSceneControl");

  // Asked once. Until the answer comes, countryParamsJSON stays nullopt and a registration sends
  // null in its place.
  if (serverCommunication)
    StartRoutine(serverCommunication->GetCountryFromInternet(
        [this](const std::string& answer) { countryParamsJSON = answer; }));
}

void NameInputManager::Update() {
  // The first tick runs a cycle at once instead of waiting for UpdateInterval.
  if (!stepDone) {
    ScoreUpdate();
    updateIntervalTimer.StartTimer(UpdateInterval);
    stepDone = true;
  }
  // An answer and an expired wait end the attempt in the same way. An answer that comes after the
  // wait still reaches its handler.
  if (serverAnsweDone || serverAnsweWaitTimer.IsTimeUp()) {
    // The cycle runs before the pause is lifted, so after a paused spell it does nothing and
    // the next tick does the work.
    ScoreUpdate();
    if (regLogControl) {
      regLogControl->BlockRegLogPanel(false);
      regLogControl->CloseRegLogPanel();
    }
    // Without the stop, an answer after 1 second would leave the 5 second wait running, and its
    // end would close a panel opened since.
    serverAnsweWaitTimer.StopTimer();
    stopUpdaiting = false;
    serverAnsweDone = false;
  } else if (updateIntervalTimer.IsTimeUp()) {
    ScoreUpdate();
    // Restarted even while stopUpdaiting makes ScoreUpdate return at once, so the interval keeps
    // its rhythm through a pause.
    updateIntervalTimer.StartTimer(UpdateInterval);
  }
}

std::shared_ptr<GameData> NameInputManager::Load() {
  if (!saveLoadData) return nullptr;
  std::shared_ptr<GameData> data = LoadGameDataLogged(*saveLoadData);
  // A record without playerData counts as no record, so callers that have tested the result may
  // use data->playerData directly.
  return data && data->playerData ? data : nullptr;
}

void NameInputManager::Save(const std::shared_ptr<GameData>& data) {
  if (saveLoadData) SaveGameDataLogged(*saveLoadData, data);
}

void NameInputManager::ScoreUpdate() {
  if (stopUpdaiting) return;
  std::shared_ptr<GameData> data = Load();
  if (!data) return;
  // Done before the ping, so the profile follows the saved record even when the server cannot be
  // reached.
  if (profileControl) profileControl->UpdateProfile(*data);
  if (serverCommunication)
    StartRoutine(
        serverCommunication->PingServer([this](const std::string& answer) { OnPing(answer); }));
}

void NameInputManager::OnPing(const std::string& answer) {
  if (ServerCommunication::IsErrorAnswer(answer)) return;  // unreachable: try next cycle
  std::shared_ptr<GameData> data = Load();
  if (!data) return;
  const PlayerData& player = *data->playerData;
  // A positive ID alone is not enough: with the default minimum of 5, a record holding the name
  // "Bob" and ID 12 still leads to the panel.
  const bool named =
      !player.UserName.empty() &&
      static_cast<std::int64_t>(StringSecurity::Utf16Length(player.UserName)) >= minNameLength;
  if (named && player.ID > 0) {
    // Captured by value, so that OnUpload can compare the account that was uploaded with the one
    // saved when the answer arrives.
    const std::int32_t id = player.ID;
    StartRoutine(serverCommunication->SendUserDataToServer(
        id, player.UserName, player.BestLockLevelScore, CampOf(player),
        [this, id](const std::string& a) { OnUpload(id, a); }));
    return;
  }
  // Holds back further cycles, which would otherwise reopen the panel and repeat the warning while
  // the player types.
  stopUpdaiting = true;
  ShowWarningFor(player.ID);
}

void NameInputManager::ShowWarningFor(std::int32_t id) {
  if (!regLogControl) return;
  const char* warning = nullptr;
  switch (id) {
    case -500:
      warning = "There is an error in the server. Try to login again or enter a new name.";
      break;
    case -409:
      warning = "A player with the same name already exists.";
      break;
    case -404:
      warning = "Your account was not found. Try to login again or enter a new name.";
      break;
    case -1:
      warning = "The entered GAME ID is incorrect.";
      break;
    // An ID of 0, or a positive one with a name too short, gets no warning: the panel just opens.
    // Negative codes not listed above share one general text.
    default:
      if (id < 0)
        warning =
            "There is an error in the registration record. Try to login again or enter a new "
            "name.";
  }
  if (warning) regLogControl->PrintWarninMessage(warning);
  regLogControl->OpenRegLogPanel();
}

void NameInputManager::OnUpload(std::int32_t uploadedId, const std::string& answer) {
  if (!ServerCommunication::IsErrorAnswer(answer)) {
    if (tableControlObj && !tableControlObj->activeSelf()) tableControlObj->SetActive(true);
    if (netTableFill)
      StartRoutine(netTableFill->GetTableFromServer(
          uploadedId, [this, uploadedId](const std::string& a) { OnTable(uploadedId, a); }));
    return;
  }
  const std::int32_t code = ServerCommunication::ErrorCodeOf(answer);
  // With the ID unchanged, the next cycle simply tries the upload again.
  if (code == -666) return;  // unclassified: the registration stays
  std::shared_ptr<GameData> data = Load();
  // An answer about an account the player has left since says nothing about the new one.
  if (!data || data->playerData->ID != uploadedId) return;
  // The error code takes the place of the account number, so the next cycle that gets a ping
  // answer opens the panel with the warning for that code.
  data->playerData->ID = code;
  Save(data);
}

void NameInputManager::OnTable(std::int32_t askedId, const std::string& answer) {
  // The prefix is the one NetTableFill::GetTable puts before a failed request's error. Requiring
  // it keeps a score of 404 in a successful "Response: " text from ending the registration.
  if (!answer.starts_with("Error retrieving data from server: ") ||
      answer.find("404") == std::string::npos)
    return;
  std::shared_ptr<GameData> data = Load();
  if (!data || data->playerData->ID != askedId) return;
  data->playerData->ID = -404;
  Save(data);
}

// The sign of gameID picks the path: 0 registers a new player, above 0 logs in to an existing
// account, and a negative value is saved as an error code and starts neither.
void NameInputManager::SetNewNameAndGameID(std::string playerName, std::int32_t gameID) {
  std::shared_ptr<GameData> data = Load();
  if (!data) return;
  PlayerData& player = *data->playerData;
  player.UserName = playerName;
  player.ID = gameID;
  // Saved before the request goes out, because OnRegistered and OnLogin use an answer only if the
  // saved name is still the one it was asked for.
  Save(data);
  if (gameID < 0) {
    ScoreUpdate();
    return;
  }
  // Started before the test of serverCommunication, so a blocked panel is released after the wait
  // even when no request can be sent.
  serverAnsweWaitTimer.StartTimer(serverAnsweWaitTime);
  if (regLogControl) regLogControl->BlockRegLogPanel(true);
  if (!serverCommunication) return;
  if (gameID == 0) {
    nlohmann::ordered_json text;
    text["ComputerName"] = DeviceName();
    text["FirstLogInData"] = LocalTimeText();
    // The geolocation answer goes in as one string, not as nested JSON.
    text["countryParamsJSON"] =
        countryParamsJSON ? nlohmann::ordered_json(*countryParamsJSON) : nullptr;
    // The lambda holds its own copy of the name, since the answer arrives after this call has
    // returned.
    StartRoutine(serverCommunication->SendNewUserToServer(
        player.UserName, player.BestLockLevelScore, CampOf(player), text.dump(),
        [this, playerName](std::int32_t number) { OnRegistered(playerName, number); }));
  } else {
    StartRoutine(serverCommunication->GetUserDataFromServer(
        gameID, playerName,
        [this, playerName](const std::string& answer) { OnLogin(playerName, answer); }));
  }
}

void NameInputManager::OnRegistered(const std::string& name, std::int32_t number) {
  std::shared_ptr<GameData> data = Load();
  // A late answer for a name the player has replaced since is not this player's number.
  if (data && data->playerData->UserName == name) {
    // A number of 0 or below is stored too, and a later cycle then opens the panel.
    data->playerData->ID = number;
    Save(data);
  }
  // Set even when the answer was not used; otherwise the panel would stay blocked until the wait
  // runs out.
  serverAnsweDone = true;
}

void NameInputManager::OnLogin(const std::string& name, const std::string& answer) {
  std::shared_ptr<GameData> data = Load();
  if (data && data->playerData->UserName == name) {
    PlayerData& player = *data->playerData;
    if (ServerCommunication::IsErrorAnswer(answer)) {
      player.ID = ServerCommunication::ErrorCodeOf(answer);
    } else {
      // Only a whole answer replaces the player's progress: a finite score and a store state
      // whose money and levels are in range. Anything else leaves the record as it is.
      auto json = nlohmann::json::parse(answer, nullptr, false);
      std::optional<double> score = online::NumberAt(json, "score");
      std::optional<std::int32_t> best = score ? online::RoundToInt32(*score) : std::nullopt;
      std::shared_ptr<ShopAndMoney> camp;
      if (best && json.contains("camp")) camp = online::ShopAndMoneyFromServer(json["camp"]);
      if (!camp) {
        // Nothing to take from it: the record stays as the login left it, and the panel is
        // released by the answer wait, as for an answer that never came.
        Log::Warning("The login answer holds no usable score and store state.");
        return;
      }
      player.BestLockLevelScore = *best;
      player.shopAndMoney = camp;
    }
    Save(data);
  }
  if (startSceneControl) MenuRefreshLink::Raise(*startSceneControl);
  serverAnsweDone = true;
}

}  // namespace cg
