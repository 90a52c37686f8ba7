// ContractTest.cpp -- the game's menu against a real capitalguard-server on loopback, through a
// recording proxy: the bot registers through the panel, the profile shows its Game ID, the board
// its row, the news box the server's message; every request the game sent matches the API.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "FakeGameServer.h"
#include "bot/BattleBot.h"
#include "menus/StartMenuButControk.h"
#include "names/SceneNames.h"
#include "online/NameInputManager.h"
#include "persistence/SaveLoadData.h"
#include "persistence/StringSecurity.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/io/DataFolder.h"
#include "platform/io/DeviceInfo.h"
#include "platform/io/HttpClient.h"
#include "platform/io/HttpPump.h"
#include "platform/io/Settings.h"
#include "platform/io/TempFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"

namespace cg_test {
namespace {

using namespace cg;
using Json = nlohmann::ordered_json;

// Runs the real server as a child process and the game's own start menu in one test, with
// FakeGameServer between them as a recording proxy. The game talks to the proxy, Forward repeats
// the request to the server, and the answer travels back the same way, so the test can compare
// both what the player sees and what was sent. The server has to be up before the proxy gets its
// handler, and the settings must point at the proxy before a scene loads. This key is put into the
// environment of both sides, which makes them agree on it.
constexpr const char* kAdminKey = "contract-admin-key";

// The server program on a free port, its log read until it says where it listens.
class ServerProcess {
 public:
  // Does not throw when the start fails. Without a pipe, a child or the expected line, port_ stays
  // 0, and the test asserts on that.
  explicit ServerProcess(const std::string& folder) {
    int out[2];
    if (::pipe(out) != 0) return;
    const std::string binary = std::string(CG_BINARY_DIR) + "/server/capitalguard-server";
    const std::string store = "sqlite:" + folder + "/contract.db";
    // The child sends both its outputs into the pipe and becomes the server. execl returns only on
    // failure, and _exit then ends the child without running the exit handlers it inherited from
    // the test.
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      ::setenv("CAPITALGUARD_ADMIN_KEY", kAdminKey, 1);
      ::execl(binary.c_str(), binary.c_str(), "--listen", "127.0.0.1:0", "--store", store.c_str(),
              "--rate-limit", "0", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // The parent has closed its copy of the write end, so a server that dies early brings the pipe
    // to its end and the loop stops instead of waiting for ever.
    std::string log;
    char buf[512];
    const std::string listening = "listening on 127.0.0.1:";
    std::size_t at = std::string::npos;
    // The line is whole once the text after the port has begun.
    while ((at = log.find(listening)) == std::string::npos ||
           log.find(' ', at + listening.size()) == std::string::npos) {
      // A read may deliver half a line or several, so the pieces are joined and the whole log is
      // searched again.
      ssize_t n = ::read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      log.append(buf, static_cast<std::size_t>(n));
    }
    // atoi stops at the first character that is no digit: "40123 " gives 40123.
    if (at != std::string::npos) port_ = std::atoi(log.c_str() + at + listening.size());
    // The thread takes over the read end and closes it itself. If nobody read on, the pipe would
    // fill up and the server would block in its next log write.
    reader_ = std::thread([fd = out[0]] {  // keeps the pipe drained while the server logs
      char sink[4096];
      while (::read(fd, sink, sizeof sink) > 0) {
      }
      ::close(fd);
    });
  }
  // The order matters: the reader's loop ends when the server's end of the pipe closes, so joining
  // before the server has been stopped would hang.
  ~ServerProcess() {
    // With -1, kill would signal every process the user may signal, so a failed fork must not get
    // here.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      // Waiting also reaps the child, which would otherwise remain as a zombie.
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (reader_.joinable()) reader_.join();
  }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::thread reader_;
};

// The write callback for curl. Returning any number other than the bytes handed in makes curl
// abort the transfer.
size_t Collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

// The request as the game sent it, passed on to the real server; its answer comes back as is.
Reply Forward(const SeenRequest& r, int port) {
  CURL* easy = curl_easy_init();
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + r.path;
  curl_slist* headers = nullptr;
  // Only the headers the API looks at are repeated. Host and Content-Length are curl's to write,
  // since it opens a connection of its own.
  for (const auto& [name, value] : r.headers)
    if (name == "Content-Type" || name == "X-Admin-Key")
      headers = curl_slist_append(headers, (name + ": " + value).c_str());
  // A name with nothing after the colon removes the header. Otherwise curl may announce a larger
  // body with Expect and pause for the server's consent.
  headers = curl_slist_append(headers, "Expect:");
  std::string body;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Replaces just the method word, while the body still comes from POSTFIELDS. That is how a GET
  // with a body, such as the one to /sorted_list, passes through unchanged.
  curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  // curl keeps this pointer and makes no copy, so the body must live until the transfer is over.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.c_str());
  // With the size given, curl does not measure the body as a C string, and a zero byte would not
  // cut it short.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body.size()));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  // Keeps a proxy named in the environment from catching the loopback request.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
  // Stands when the transfer itself fails, so the game gets an answer in that case too.
  Reply reply{502, "Bad Gateway", ""};
  if (curl_easy_perform(easy) == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // The status number is the server's, the reason phrase is made up here.
    reply = Reply{static_cast<int>(status), status < 400 ? "OK" : "Refused", body};
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
  return reply;
}

// Gives the top-level keys in the order they were sent, which ordered_json keeps and a plain json
// would sort. Malformed text or a value that is no object gives an empty list, so a comparison
// fails instead of throwing.
std::vector<std::string> Keys(const std::string& json) {
  std::vector<std::string> keys;
  auto j = Json::parse(json, nullptr, false);
  if (j.is_object())
    for (auto& [k, v] : j.items())
      keys.push_back(k);
  return keys;
}

std::string Deciphered(const std::string& body) {
  return StringSecurity::DecryptEncryptedDataString(body, Settings::Get().serverKey());
}

// Sets up process-wide state (environment, settings, clock, data folder) around one world and puts
// it back afterwards, since other tests may run in the same process.
class ContractTest : public ::testing::Test {
 protected:
  ContractTest() {
    std::filesystem::create_directories(folder_.path() / "data");
    // Returns once the server has named its port, or has failed to. The handler below takes that
    // port by value.
    server_ = std::make_unique<ServerProcess>(folder_.string());
    const int port = server_->port();
    proxy_.SetHandler([port](const SeenRequest& r) {
      // The country look-up is answered here and not passed on, so the test does without the
      // internet.
      if (r.path == "/json") return Reply{200, "OK", R"({"country":"Loopland"})"};
      return Forward(r, port);
    });
    Screen::State() = ScreenState{};
    SetWallClock(&clock_);
    SetDataFolder((folder_.path() / "data").string());
    ::setenv("CAPITALGUARD_GEOLOCATION_URL", (proxy_.BaseUrl() + "/json").c_str(), 1);
    ::setenv("CAPITALGUARD_ADMIN_KEY", kAdminKey, 1);
    Settings::Get().SetServerBaseUrl(proxy_.BaseUrl());
    // Comes after the environment and the data folder have been set, so the settings are read
    // under them. The teardown reloads after its resets for the same reason.
    Settings::Get().Reload();
    RegisterAllScenes();
    InstallHttpPump(world_);
    InstallInput(world_, &input_);
    InstallUi(world_);
    InstallAudio(world_, nullptr);
  }
  // Takes down the users before what they use: the bot, then the hooks in the world, then the HTTP
  // client, and the server last. The members are still alive while this body runs.
  ~ContractTest() override {
    StopBattleBot();
    UninstallAudio(world_);
    EventSystem::Instance().Uninstall(world_);
    UninstallInput(world_);
    HttpClient::Instance().Shutdown();
    ::unsetenv("CAPITALGUARD_GEOLOCATION_URL");
    ::unsetenv("CAPITALGUARD_ADMIN_KEY");
    Settings::Get().SetServerBaseUrl(Settings::kDefaultServerBaseUrl);
    SetDataFolder("");
    Settings::Get().Reload();
    SetWallClock(nullptr);
    // Ends the server while the folder with its database still exists.
    server_.reset();
  }

  // The deadline runs on real time because the server answers in real time, while the game's clock
  // gains 17 ms a frame. The ten-second cycle therefore passes in 589 frames, far sooner than ten
  // real seconds. A condition that already holds costs no frame.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      world_.Step(1.0 / 60.0);
      clock_.AdvanceMs(17);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Looked up anew at each call, because loading a scene replaces the active one.
  Scene& scene() { return *world_.activeScene(); }
  // Also below hidden objects: the loading screen hides the menu once the bot moves on.
  GameObject* FindAny(const std::string& path) {
    // A root matches by its full name or by its name and a slash, so a root whose name merely
    // begins the same way is passed over.
    for (const auto& root : scene().roots()) {
      if (path == root->name()) return root.get();
      if (path.starts_with(root->name() + "/"))
        if (GameObject* g = root->FindChild(path.substr(root->name().size() + 1))) return g;
    }
    return nullptr;
  }
  // A wrong path gives a text that shows up in the failure message, where a null pointer would end
  // the run.
  std::string TextAt(const std::string& path) {
    GameObject* g = FindAny(path);
    Text* t = g ? g->GetComponent<Text>() : nullptr;
    return t ? t->text : "<missing>";
  }

  TempFolder folder_{"cg-contract"};  // the server's and the game's data; outlives both
  std::unique_ptr<ServerProcess> server_;
  FakeGameServer proxy_;
  SimulatedClock clock_;
  ScriptedInput input_;
  World world_;
  // Built on world_, so it is declared after it and destroyed before it.
  SceneManager scenes_{world_};
};

TEST_F(ContractTest, TheBotRegistersThroughTheMenuAndEveryRequestMatchesTheApi) {
  ASSERT_GT(server_->port(), 0) << "the server did not start";
  ASSERT_TRUE(scenes_.LoadSceneNow(names::kStartMenu));
  StartBattleBot(world_);
  // An empty Game ID leaves the bot nothing to log in with, so it registers the name.
  RunningBattleBot()->SetOnlineIdentity("Contract7", "");

  // The bot plays on only once the board shows its row.
  ASSERT_TRUE(StepUntil([&] { return RunningBattleBot()->registration().rowSeen(); }));
  auto saves = scene()
                   .Find(names::Path(names::kGameSetttings, names::kGameSaveLoad))
                   ->GetComponent<SaveLoadData>();
  const std::int32_t id = saves->LoadGameData()->playerData->ID;
  // The error marks are negative and the record starts at 0, so this also proves that a real
  // number was stored.
  EXPECT_GE(id, 100000);
  EXPECT_EQ(saves->LoadGameData()->playerData->UserName, "Contract7");
  const std::string screen = "MenuCanvas/MenuScreen/";
  EXPECT_EQ(
      TextAt(screen + names::Path(names::kProfileCardSlot, names::kProfileCard, names::kIdText)),
      StringSecurity::NumberEncrypt(id, Settings::Get().gameIdKey()));
  EXPECT_EQ(
      TextAt(screen + names::Path(names::kProfileCardSlot, names::kProfileCard, names::kNameText)),
      "Contract7");
  GameObject* rows =
      FindAny(screen + names::Path(names::kLeaderboardSlot, names::kLeaderboard, names::kRows));
  ASSERT_NE(rows, nullptr);
  bool ownRow = false;
  // The player's own row is the one whose background is switched on. The name is compared on that
  // row, so finding the name elsewhere on the board would not do.
  for (const auto& row : rows->children())
    if (row->activeSelf() && row->FindChild(names::kBackGround)->activeSelf())
      ownRow = row->FindChild(names::kNameText)->GetComponent<Text>()->text == "Contract7";
  EXPECT_TRUE(ownRow);
  EXPECT_TRUE(FindAny(screen + names::Path(names::kNewsSlot, names::kNews, names::kMassageBox))
                  ->activeSelf())
      << "the news shows";
  EXPECT_NE(TextAt(screen + "NewsSlot/News/MassageBox/TitleArea/TitleText"), "");
  EXPECT_EQ(TextAt(names::Path(names::kMenuCanvas, names::kMenuScreen, names::kVersion)),
            "v" + AppVersion());

  // A maintainer in the menu, the bot gone: the list goes with the admin key and shows the
  // new player; the test query asks for a player the server does not know.
  StopBattleBot();
  // The bot has moved on from the menu, so the scene is loaded afresh, and a few frames let its
  // components start.
  ASSERT_TRUE(scenes_.LoadSceneNow(names::kStartMenu));
  for (int i = 0; i < 3; ++i)
    world_.Step(1.0 / 60.0);
  LogCapture log;
  auto* menu = FindAny(screen + names::kButsSpace)->GetComponent<StartMenuButControk>();
  menu->GetList();
  menu->Test();
  // Two requests are out and either may be answered first, so the wait is for both lines.
  ASSERT_TRUE(
      StepUntil([&] { return log.Contains("UserName: Contract7") && log.Contains("score: "); }));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "ID: " + std::to_string(id) + ", UserName: Contract7"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "score: Error: -404"));

  struct Shape {
    const char* path;
    const char* method;
    bool enciphered;
    // The order counts as well as the names. An empty list means that the body itself must be
    // empty.
    std::vector<std::string> keys;
  };
  const Shape shapes[] = {
      {"/ping", "GET", false, {}},
      {"/store", "POST", true, {"username", "text", "score", "camp"}},
      {"/send_user_data", "PUT", true, {"id", "username", "score", "camp"}},
      {"/sorted_list", "GET", true, {"id"}},
      {"/check_version_get_news", "GET", false, {"version", "slideNum"}},
      {"/list", "GET", false, {}},
      {"/get_user_data", "GET", true, {"id", "username"}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.path);
    // The menu repeats its requests in cycles, and each one recorded is checked. A path that was
    // not asked for fails the test instead of passing an empty loop.
    auto seen = proxy_.RequestsTo(s.path);
    ASSERT_FALSE(seen.empty());
    for (const SeenRequest& r : seen) {
      EXPECT_EQ(r.method, s.method);
      EXPECT_EQ(r.Header("Content-Type"), "application/json");
      // The admin key belongs to /list and must not leak into the other requests.
      EXPECT_EQ(r.HasHeader("X-Admin-Key"), std::string(s.path) == "/list");
      const std::string json = s.enciphered ? Deciphered(r.body) : r.body;
      if (s.keys.empty())
        EXPECT_EQ(r.body, "");
      else
        EXPECT_EQ(Keys(json), s.keys) << json;
    }
  }
  EXPECT_EQ(proxy_.RequestsTo("/list")[0].Header("X-Admin-Key"), kAdminKey);
  const Json registered = Json::parse(Deciphered(proxy_.RequestsTo("/store")[0].body));
  // The text field is a string that itself holds JSON, so it is parsed a second time.
  EXPECT_EQ(Keys(registered["text"].get<std::string>()),
            (std::vector<std::string>{"ComputerName", "FirstLogInData", "countryParamsJSON"}));
  // The capture began before the maintainer's calls, so it covers the request that carried the
  // key.
  for (const LogLine& l : log.lines())
    EXPECT_EQ(l.text.find(kAdminKey), std::string::npos) << l.text;
}

}  // namespace
}  // namespace cg_test
