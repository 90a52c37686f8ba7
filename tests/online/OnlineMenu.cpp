// OnlineMenu.cpp -- the test menu: the containers the menu keeps for the online part, the
// online part built into them, and a scripted server behind it.
#include "OnlineMenu.h"

#include <chrono>
#include <thread>

#include "names/SceneNames.h"
#include "persistence/GameDataJson.h"
#include "persistence/GameDataTree.h"
#include "persistence/GameSettingsObjects.h"
#include "persistence/StringSecurity.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/io/HttpPump.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "scenes/StartMenuOnline.h"
#include "scenes/StartMenuScene.h"

namespace cg_test {

// Assembles a working online menu around a loopback server and gives tests the means to act on it
// and look into it. The constructor sets process-wide state first, then the scripted answers and
// the server's handler, then the scene with its save and containers, and only after the online
// part is built does it look up the components it exposes. From then on everything moves through
// Step, which advances the world and the wall clock together; the waiting methods are loops or
// jumps built on it. The destructor takes the process-wide hooks down again, so that the next menu
// can install its own.
std::string Deciphered(const std::string& body) {
  return StringSecurity::DecryptEncryptedDataString(body, Settings::kDefaultServerKey);
}

// Uses the same default key as Deciphered, so each undoes the other.
std::string Enciphered(const std::string& json) {
  return StringSecurity::EncryptDataString(json, Settings::kDefaultServerKey);
}

// The status does not affect the body, so a failure can carry an enciphered body too.
Reply Encrypted(const std::string& json, int status) {
  Reply r;
  r.status = status;
  r.body = Enciphered(json);
  return r;
}

namespace {

GameObject& Slot(GameObject& parent, const char* name, Vector2 anchor, Vector2 position,
                 Vector2 size) {
  GameObject& g = parent.AddChild(name);
  g.AddComponent<RectTransform>().Place(anchor, position, size);
  return g;
}

}  // namespace

OnlineMenu::OnlineMenu(MenuOptions options) {
  // Screen state is process-wide, so values left by an earlier test are cleared before the scene
  // is laid out.
  Screen::State() = ScreenState{};
  // The global clock now points at a member of this object; the destructor must reset it before
  // that member goes.
  SetWallClock(&clock);
  // Members are constructed before this body runs, so the temporary data folder is already in
  // place when the settings are read again.
  Settings::Get().Reload();
  InstallHttpPump(world);

  // These entries are written without the lock: the handler that reads the map is installed only
  // further down. Later changes go through script.Set.
  script.paths["/ping"] = [](const SeenRequest&) { return Reply{200, "OK", "pong"}; };
  script.paths["/json"] = [](const SeenRequest&) {
    return Reply{200, "OK", R"({"country":"Testland"})"};
  };
  script.paths["/store"] = [](const SeenRequest&) { return Encrypted(R"({"id":7})"); };
  script.paths["/send_user_data"] = [](const SeenRequest&) { return Reply{200, "OK", "stored"}; };
  script.paths["/sorted_list"] = [](const SeenRequest&) {
    return Encrypted(R"([{"sequence":1,"id":7,"score":40,"username":"Tester"}])");
  };
  script.paths["/check_version_get_news"] = [](const SeenRequest&) {
    return Reply{200, "OK",
                 R"({"updateTimeInterval":5000,"slide":1,"titlePanelColor":"#335533",)"
                 R"("titleFontSize":18,"title":"News","messagePanelColor":"#101010",)"
                 R"("messageFontSize":16,"message":"Hello"})"};
  };
  // Get returns a copy of the function, so the answer runs after the script's lock is released. A
  // path with no entry yields an empty function and becomes a 404.
  server.SetHandler([this](const SeenRequest& r) {
    ServerScript::Answer answer = script.Get(r.path);
    return answer ? answer(r) : Reply{404, "Not Found", ""};
  });

  scene = &world.CreateActiveScene(names::kStartMenu);
  InstallInput(world, &input);
  InstallUi(world);
  saves =
      AddGameSettingsObjects(*scene).FindChild(names::kGameSaveLoad)->GetComponent<SaveLoadData>();
  // With all five values at their defaults nothing is seeded, and a test can begin without a saved
  // player.
  if (!options.userName.empty() || options.id != 0 || options.best != 0 || options.money != 0 ||
      options.start != 0)
    Seed([&](PlayerData& p) {
      p.UserName = options.userName;
      p.ID = options.id;
      p.BestLockLevelScore = options.best;
      p.StartLockLevelScore = options.start;
      p.shopAndMoney->Money = options.money;
    });

  // The menu's containers, as the menu scene lays them out.
  GameObject& canvas = scene->CreateObject(names::kMenuCanvas);
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<RectTransform>().Stretch();
  onlineScreen = &canvas.AddChild(names::kMenuScreen);
  onlineScreen->AddComponent<RectTransform>().Stretch();
  buttons = &Slot(*onlineScreen, names::kButsSpace, {0.5f, 0.5f}, {0, 0}, {300, 300});
  GameObject& money = Slot(*onlineScreen, names::kMoney, {0.5f, 1}, {0, -30}, {200, 40});
  GameObject& card = Slot(*onlineScreen, names::kProfileCardSlot, {0, 1}, {184, -84}, {320, 120});
  GameObject& board =
      Slot(*onlineScreen, names::kLeaderboardSlot, {1, 0.5f}, {-189, -60}, {330, 420});
  GameObject& newsSlot = Slot(*onlineScreen, names::kNewsSlot, {0, 0}, {214, 94}, {380, 140});
  GameObject& registration = canvas.AddChild(names::kRegistrationSlot);
  registration.AddComponent<RectTransform>().Stretch();
  GameObject& sceneControl = scene->CreateObject(names::kSceneControl);
  // The real refresher, held still (disabled) so a test reads the flag a login raised
  // before a frame relays and clears it.
  refresher = &sceneControl.AddComponent<StartSceneControl>();
  refresher->enabled = false;
  refresher->updateSets = false;
  GameObject& netControl = scene->CreateObject(names::kNetControl);

  StartMenuOnlineSlots slots;
  slots.sceneControl = &sceneControl;
  slots.netControl = &netControl;
  slots.profileCard = &card;
  slots.leaderboard = &board;
  slots.newsBox = &newsSlot;
  slots.registration = &registration;
  slots.menuButtons = buttons;
  slots.scoreField = &money;
  slots.onlineScreen = onlineScreen;
  BuildStartMenuOnline(*scene, slots);

  // These components exist only once BuildStartMenuOnline has run. The scene owns them; the
  // pointers kept here are valid only as long as it keeps those objects.
  client = netControl.GetComponent<ServerCommunication>();
  // Static, so one closed port serves every menu built with serverUp false and outlives each of
  // them.
  static ClosedPort closed;
  client->serverBaseUrl = options.serverUp ? server.BaseUrl() : closed.BaseUrl();
  // The country look-up stays on the scripted server even when serverUp is false, so only the game
  // server appears to be down.
  client->geolocationUrl = server.BaseUrl() + "/json";
  driver = sceneControl.GetComponent<NameInputManager>();
  panel = registration.FindChild(names::kRegLogPanel)->GetComponent<RegLogControl>();
  GameObject* boardObject = board.FindChild(StartMenuOnlinePaths::table);
  table = boardObject->GetComponent<TableControl>();
  tableFill = boardObject->GetComponent<NetTableFill>();
  news = scene->Find(StartMenuOnlinePaths::newsDriver)->GetComponent<MessagePanel>();
}

// This body runs before any member is destroyed, so the world and the clock still exist while the
// hooks that refer to them are removed.
OnlineMenu::~OnlineMenu() {
  EventSystem::Instance().Uninstall(world);
  UninstallInput(world);
  // Answers still on the way belong to this test only.
  HttpClient::Instance().Shutdown();
  SetWallClock(nullptr);
  Settings::Get().Reload();
}

void OnlineMenu::Step() {
  // The world gets 1/60 s, about 16.67 ms, while the clock takes whole milliseconds and gets 17.
  // After 60 steps the world has moved 1 s and the clock 1020 ms.
  world.Step(1.0 / 60.0);
  clock.AdvanceMs(17);
}

bool OnlineMenu::StepUntil(const std::function<bool()>& done) {
  // The limit uses real time because the answers come from real server threads, which the
  // simulated clock does not drive.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // The condition is tested before the first frame, so one that already holds costs no step.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void OnlineMenu::Wait(std::int64_t ms) {
  // One jump, not a run of frames: Wait(10000) moves the clock 10017 ms in total, but the world
  // sees a single frame.
  clock.AdvanceMs(ms);
  Step();
}

bool OnlineMenu::Settle() {
  // Counts only requests already handed to the HTTP client. One that a routine has yet to issue
  // does not hold this back.
  return StepUntil([] { return HttpClient::Instance().pending() == 0; });
}

bool OnlineMenu::WaitForRequests(const std::string& path, std::size_t count) {
  return StepUntil([&] { return server.RequestsTo(path).size() >= count; });
}

std::shared_ptr<GameData> OnlineMenu::Saved() const {
  // A separate reader, outside the scene, loads the file itself, so nothing held by the live save
  // component can stand in for what was written.
  SaveLoadData reader;
  reader.filePath = (data.path() / "gameData.xml").string();
  return reader.LoadGameData();
}

void OnlineMenu::Seed(const std::function<void(PlayerData&)>& change) {
  // Loads the whole record before changing it, so fields the callback leaves alone keep their
  // saved values.
  auto tree = saves->LoadGameData();
  change(*tree->playerData);
  saves->SaveGameData(tree);
}

GameObject& OnlineMenu::Find(const std::string& path) const {
  GameObject* g = nullptr;
  for (const auto& root : scene->roots()) {
    if (path == root->name())
      g = root.get();
    else if (path.starts_with(root->name() + "/"))
      g = root->FindChild(path.substr(root->name().size() + 1));
    if (g) break;
  }
  // Throws instead of returning null, which lets the callers dereference the result unchecked.
  if (!g) throw std::runtime_error("no object " + path);
  return *g;
}

// An object without a Text yields "<no text>", while a path that leads nowhere throws from Find.
std::string OnlineMenu::TextAt(const std::string& path) const {
  auto* t = Find(path).GetComponent<Text>();
  return t ? t->text : "<no text>";
}

bool OnlineMenu::Shown(const std::string& path) const {
  // Looks at the whole chain of parents: an active object under an inactive panel counts as not
  // shown.
  return Find(path).activeInHierarchy();
}

bool OnlineMenu::Type(const std::string& path, const std::string& text) {
  return ui::Type(*scene, path, text);
}

bool OnlineMenu::Press(const std::string& path) {
  return ui::Press(*scene, path);
}

std::string OnlineMenu::Reg(std::string_view below) {
  return names::Path(StartMenuPaths::registrationPanel, below);
}
std::string OnlineMenu::Card(std::string_view below) {
  return names::Path(StartMenuPaths::profileCard, below);
}
std::string OnlineMenu::Board(std::string_view below) {
  return names::Path(StartMenuPaths::leaderboard, below);
}
std::string OnlineMenu::NewsAt(std::string_view below) {
  return names::Path(StartMenuPaths::newsBox, below);
}

}  // namespace cg_test
