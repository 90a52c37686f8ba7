// OnlineMenu.h -- a menu scene with the online part built into it as the game builds it, a
// loopback game server the test scripts, the save manager in a folder of its own, scripted
// input for the player's typing and clicks, and a simulated wall clock that each frame moves on.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "FakeGameServer.h"
#include "menus/StartSceneControl.h"
#include "online/LoginControl.h"
#include "online/MessagePanel.h"
#include "online/NameInputManager.h"
#include "online/NetTableFill.h"
#include "online/ProfileControl.h"
#include "online/RegLogControl.h"
#include "online/RegistrationControl.h"
#include "online/ServerCommunication.h"
#include "online/TableControl.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/io/Settings.h"
#include "platform/io/TempFolder.h"

namespace cg_test {

using namespace cg;

// The deciphered JSON of an enciphered body (empty when it does not decipher).
std::string Deciphered(const std::string& body);
std::string Enciphered(const std::string& json);

// What the scripted server answers on each path; the default is a healthy server that knows
// player 7, "Tester".
// The server's threads read it while the test changes it: every access goes through the lock.
struct ServerScript {
  using Answer = std::function<Reply(const SeenRequest&)>;
  void Set(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex);
    paths[path] = std::move(answer);
  }
  Answer Get(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = paths.find(path);
    return it == paths.end() ? Answer() : it->second;
  }
  mutable std::mutex mutex;
  std::map<std::string, Answer> paths;
};
Reply Encrypted(const std::string& json, int status = 200);

struct MenuOptions {
  bool serverUp = true;
  // Seeded into the save before the scene starts.
  std::string userName{};
  int id = 0;
  int best = 0;
  int start = 0;
  double money = 0;
};

class OnlineMenu {
 public:
  explicit OnlineMenu(MenuOptions options = {});
  ~OnlineMenu();
  OnlineMenu(const OnlineMenu&) = delete;
  OnlineMenu& operator=(const OnlineMenu&) = delete;

  // One frame of 1/60 s on the simulated clock.
  void Step();
  // Steps until `done` holds; false after 15 s of real time (an answer that never came).
  bool StepUntil(const std::function<bool()>& done);
  // Moves the wall clock on (the driver's 10 s cycle, the news interval) and steps once.
  void Wait(std::int64_t ms);
  // Steps until every answer on the way has been handed to the game.
  bool Settle();
  // Steps until the server has seen `count` requests to `path`.
  bool WaitForRequests(const std::string& path, std::size_t count);

  // The saved record as a fresh reader sees it on disk.
  std::shared_ptr<GameData> Saved() const;
  void Seed(const std::function<void(PlayerData&)>& change);

  GameObject& Find(const std::string& path) const;
  std::string TextAt(const std::string& path) const;
  bool Shown(const std::string& path) const;
  // Player actions.
  bool Type(const std::string& path, const std::string& text);
  bool Press(const std::string& path);

  // Paths of the built panels in this scene.
  static std::string Reg(std::string_view below);  // under the registration slot
  static std::string Card(std::string_view below);
  static std::string Board(std::string_view below);
  static std::string NewsAt(std::string_view below);

  SimulatedClock clock;
  TempFolder data{"cg-online", TempFolder::Use::AsDataFolder};  // outlives the world
  World world;
  ScriptedInput input;
  ServerScript script;  // outlives the server's threads, which read it
  FakeGameServer server;
  Scene* scene = nullptr;
  SaveLoadData* saves = nullptr;
  ServerCommunication* client = nullptr;
  NameInputManager* driver = nullptr;
  RegLogControl* panel = nullptr;
  TableControl* table = nullptr;
  NetTableFill* tableFill = nullptr;
  MessagePanel* news = nullptr;
  StartSceneControl* refresher = nullptr;
  GameObject* onlineScreen = nullptr;
  GameObject* buttons = nullptr;
};

}  // namespace cg_test
