// ServerCommunicationTest.cpp -- the game server client against a scripted loopback server:
// what each request sends, how each answer and failure reaches the caller.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "FakeGameServer.h"
#include "OnlineMenu.h"
#include "names/SceneNames.h"
#include "online/ServerCommunication.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFolder.h"
#include "platform/io/HttpPump.h"
#include "platform/io/TempFolder.h"

namespace cg_test {
namespace {

// Starts the client's routines as a menu behaviour would, on its own object.
class Caller : public Behaviour {
 public:
  // The function-local static gives every call the same TypeInfo object, created on first use.
  static const TypeInfo& StaticType() {
    static const TypeInfo info("Caller", nullptr, {});
    return info;
  }
  const TypeInfo& Type() const override { return StaticType(); }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Caller>(*this); }
};

// Puts the client in a bare world, without the menu, so each test sees just its requests and
// answers. A test sets the server's reply with Answer, starts a routine on the caller and steps
// the world until the callback has run. Order matters: the reply must be set before the routine
// starts, and locals captured by a callback must outlive the request.
class ClientTest : public ::testing::Test {
 protected:
  ClientTest() {
    InstallHttpPump(world);
    scene = &world.CreateActiveScene(names::kStartMenu);
    client = &scene->CreateObject(names::kNetControl).AddComponent<ServerCommunication>();
    client->serverBaseUrl = server.BaseUrl();
    client->geolocationUrl = server.BaseUrl() + "/json";
    // This AddComponent takes ownership of a component made outside and returns it under a more
    // general type, hence the cast back to Caller.
    caller = static_cast<Caller*>(
        &scene->CreateObject(names::kSceneControl).AddComponent(std::make_unique<Caller>()));
  }
  // Runs before the members are destroyed, so the HTTP client is shut down while the world and the
  // server still exist.
  ~ClientTest() override { HttpClient::Instance().Shutdown(); }

  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      world.Step(1.0 / 60.0);
      // Yields a little real time per frame to the server's threads; without it the loop would
      // spin through frames while an answer is on its way.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Runs one text request to its answer.
  std::string Text(Routine (ServerCommunication::*op)(ServerCommunication::TextCallback)) {
    std::optional<std::string> got;
    // The operation comes in as a pointer to member, so any client request that takes nothing but
    // a text callback can be run this way, such as PingServer or GetCountryFromInternet.
    caller->StartRoutine((client->*op)([&](const std::string& a) { got = a; }));
    EXPECT_TRUE(StepUntil([&] { return got.has_value(); }));
    return got.value_or("<none>");
  }
  void Answer(Reply reply) {
    // The reply is copied into the handler, which ignores the path: every request gets this same
    // answer until the next call replaces it.
    server.SetHandler([reply](const SeenRequest&) { return reply; });
  }

  World world;
  FakeGameServer server;
  Scene* scene = nullptr;
  ServerCommunication* client = nullptr;
  Caller* caller = nullptr;
};

TEST_F(ClientTest, FailuresMapToTheirCodesAndAreLogged) {
  struct Case {
    int status;
    const char* reason;
    const char* mapped;
  };
  // The last row shows that the mapping reads the failure text and not the status number: a 500
  // whose reason contains "404" comes out as -404. Texts that match nothing fall back to -666.
  const Case cases[] = {
      {404, "Not Found", "Error: -404"},
      {409, "Conflict", "Error: -409"},
      {400, "Bad Request", "Error: -400"},
      {500, "Internal Server Error", "Error: -500"},
      {401, "Unauthorized", "Error: -666"},  // no pattern matches
      {503, "Busy", "Error: -666"},
      {500, "Lost 404 Times", "Error: -404"},  // the first row wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.reason);
    Answer({c.status, c.reason, "ignored"});
    // A new capture for each case, so a line logged by an earlier one cannot satisfy the check.
    LogCapture log;
    EXPECT_EQ(Text(&ServerCommunication::PingServer), c.mapped);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, std::string("Error sending command to server: HTTP/1.1 ") +
                                          std::to_string(c.status) + " " + c.reason));
  }

  ClosedPort closed;
  // With no server listening there is no HTTP status at all; the connection failure has a code of
  // its own, -408.
  client->serverBaseUrl = closed.BaseUrl();
  LogCapture log;
  EXPECT_EQ(Text(&ServerCommunication::PingServer), "Error: -408");
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Error sending command to server: Cannot connect to destination host"));
  client->geolocationUrl = closed.BaseUrl() + "/json";
  EXPECT_EQ(Text(&ServerCommunication::GetCountryFromInternet), "Error: -408");
}

TEST_F(ClientTest, EveryRequestSendsItsMethodPathHeaderAndBodyInKeyOrder) {
  // One reply serves all seven requests. Only the registration takes the id out of it; the other
  // callbacks just need to be called.
  Answer({200, "OK", Enciphered(R"({"id":12})")});
  std::optional<std::int32_t> id;
  std::vector<std::string> texts;
  auto keep = [&](const std::string& a) { texts.push_back(a); };
  caller->StartRoutine(client->SendNewUserToServer("Alice1", 40, R"({"Money":1.5})",
                                                   R"({"ComputerName":"pc"})",
                                                   [&](std::int32_t n) { id = n; }));
  caller->StartRoutine(client->GetUserDataFromServer(12, "Alice1", keep));
  caller->StartRoutine(client->SendUserDataToServer(12, "Alice1", 40.5, "{}", keep));
  caller->StartRoutine(client->UpdateScoreInServer(12, "Alice1", 41, keep));
  caller->StartRoutine(client->CheckingVersionAndGetMessageInServer("1.0.0", 3, keep));
  caller->StartRoutine(client->PingServer(keep));
  caller->StartRoutine(client->GetCountryFromInternet(keep));
  // The requests are in flight together and may finish in any order, so the wait is for totals:
  // the id from the registration and one text from each of the other six.
  ASSERT_TRUE(StepUntil([&] { return id && texts.size() == 6; }));
  EXPECT_EQ(*id, 12);

  struct Expected {
    const char* method;
    const char* path;
    bool enciphered;
    const char* json;
  };
  // Bodies are compared as exact text, so key order and number format count. A score passed as 40
  // must appear as 40.0, and the camp and text values travel as escaped strings, not as nested
  // objects.
  const Expected expected[] = {
      {"POST", "/store", true,
       R"({"username":"Alice1","text":"{\"ComputerName\":\"pc\"}","score":40.0,"camp":"{\"Money\":1.5}"})"},
      {"GET", "/get_user_data", true, R"({"id":12,"username":"Alice1"})"},
      {"PUT", "/send_user_data", true, R"({"id":12,"username":"Alice1","score":40.5,"camp":"{}"})"},
      {"PUT", "/update_score", true, R"({"id":12,"username":"Alice1","score":41.0})"},
      {"GET", "/check_version_get_news", false, R"({"version":"1.0.0","slideNum":3})"},
      {"GET", "/ping", false, ""},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.path);
    auto seen = server.RequestsTo(e.path);
    // Exactly one request per path, checked fatally because the lines below index seen[0].
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, e.method);
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(e.enciphered ? Deciphered(seen[0].body) : seen[0].body, e.json);
    EXPECT_FALSE(seen[0].HasHeader("X-Admin-Key"));
  }
  // Checked apart from the table because this request must carry no Content-Type header.
  auto geo = server.RequestsTo("/json");
  ASSERT_EQ(geo.size(), 1u);
  EXPECT_EQ(geo[0].method, "GET");
  EXPECT_EQ(geo[0].body, "");
  EXPECT_FALSE(geo[0].HasHeader("Content-Type"));
}

// The requests run one at a time, each awaited through the growing size of texts, because Answer
// changes the reply for all paths and a request still in flight could pick up the next one.
TEST_F(ClientTest, AnswersReachTheCallbackAsEachRequestReadsThem) {
  std::vector<std::string> texts;
  auto keep = [&](const std::string& a) { texts.push_back(a); };
  // An empty body is still a response; the body is passed on as received, not deciphered.
  Answer({200, "OK", ""});
  caller->StartRoutine(client->SendUserDataToServer(1, "Alice1", 1, "{}", keep));
  ASSERT_TRUE(StepUntil([&] { return texts.size() == 1; }));
  EXPECT_EQ(texts[0], "Response: ");
  Answer({200, "OK", "abc"});
  caller->StartRoutine(client->UpdateScoreInServer(1, "Alice1", 1, keep));
  ASSERT_TRUE(StepUntil([&] { return texts.size() == 2; }));
  EXPECT_EQ(texts[1], "Response: abc");
  // The look-up answer is deciphered; one that does not decipher comes as the empty text.
  Answer(Encrypted(R"({"score":3,"camp":"{}"})"));
  caller->StartRoutine(client->GetUserDataFromServer(1, "Alice1", keep));
  ASSERT_TRUE(StepUntil([&] { return texts.size() == 3; }));
  EXPECT_EQ(texts[2], R"({"score":3,"camp":"{}"})");
  Answer({200, "OK", "not base64!"});
  caller->StartRoutine(client->GetUserDataFromServer(1, "Alice1", keep));
  ASSERT_TRUE(StepUntil([&] { return texts.size() == 4; }));
  EXPECT_EQ(texts[3], "");

  // The score upload has no caller in the game and no mapping: the failure text as it is.
  ClosedPort closed;
  client->serverBaseUrl = closed.BaseUrl();
  // Starts capturing just before the failing upload, so the zero count below covers this failure
  // alone. It is the counterpart of PingServer, whose failures are logged as errors.
  LogCapture log;
  caller->StartRoutine(client->UpdateScoreInServer(1, "Alice1", 1, keep));
  ASSERT_TRUE(StepUntil([&] { return texts.size() == 5; }));
  EXPECT_EQ(texts[4], "Error retrieving data from server: Cannot connect to destination host");
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ClientTest, RegistrationCallsBackWithTheIdOrTheCodeAndWithholdsAnAnswerWithoutId) {
  struct Case {
    Reply reply;
    std::optional<std::int32_t> expected;
  };
  // An empty expectation means the callback must not run at all. That covers an object without an
  // id, an array, a body that does not decipher, and 1e12, which lies beyond the int32 maximum of
  // 2147483647. A failed request does call back, with its negative code in place of an id.
  const Case cases[] = {
      {Encrypted(R"({"id":7})"), 7},
      {Encrypted(R"({"id":7.5})"), 8},  // nearest, ties to even
      {Encrypted(R"({"id":6.5})"), 6},
      {{409, "Conflict", ""}, -409},
      {Encrypted(R"({"name":"x"})"), std::nullopt},
      {Encrypted(R"([1,2])"), std::nullopt},
      {{200, "OK", "garbage"}, std::nullopt},
      {Encrypted(R"({"id":1e12})"), std::nullopt},  // no int32 can hold it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.body);
    Answer(c.reply);
    std::optional<std::int32_t> got;
    LogCapture log;
    RoutineHandle h = caller->StartRoutine(
        client->SendNewUserToServer("Alice1", 0, "{}", "{}", [&](std::int32_t n) { got = n; }));
    // Waits for the routine to end, not for the callback: in the cases without an id the callback
    // never comes, and waiting for it would run into the 15 s limit.
    ASSERT_TRUE(StepUntil([&] { return h.done(); }));
    EXPECT_EQ(got, c.expected);
    // The error line and the callback exclude each other. The 409 case has a value, -409, so the
    // line must be absent there as well.
    EXPECT_EQ(log.Contains(LogLevel::Error, "Server response does not contain an ID."),
              !c.expected.has_value());
  }
}

TEST_F(ClientTest, TheListGoesWithTheAdminKeyOnlyWhenOneIsSetAndNeverLogsIt) {
  const TempFolder folder("cg-online-admin", TempFolder::Use::AsDataFolder);
  ::unsetenv("CAPITALGUARD_ADMIN_KEY");
  // The settings are read again after each change to the environment, so that the client works
  // with the new state of the key.
  Settings::Get().Reload();
  // The list mixes an id given as a string with one given as a number, and both must be listed.
  // The second entry has no text, which is logged as an empty one.
  Answer(
      {200, "OK",
       R"([{"id":"3","username":"Ann","text":"hi","score":12.5},{"id":4,"username":"Bo","score":7},"x",{"id":"9"}])"});
  LogCapture log;
  client->RequestDataListFromServer();
  // This request takes no callback, so its log lines are the only sign that the answer was
  // handled.
  ASSERT_TRUE(StepUntil([&] { return log.Contains("ID: 4"); }));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "ID: 3, UserName: Ann, Score: 12.5, Text: hi"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "ID: 4, UserName: Bo, Score: 7, Text: "));
  EXPECT_FALSE(log.Contains("ID: 9"));  // the listing ends at the first entry that is no item
  EXPECT_FALSE(server.Requests().back().HasHeader("X-Admin-Key"));

  ::setenv("CAPITALGUARD_ADMIN_KEY", "s3cret-admin", 1);
  Settings::Get().Reload();
  // A refusal takes the client through its failure message while a key is set, so that message is
  // covered by the search for the key below.
  Answer({403, "Forbidden", ""});
  client->RequestDataListFromServer();
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Error requesting data list from server: "); }));
  EXPECT_EQ(server.Requests().back().Header("X-Admin-Key"), "s3cret-admin");
  // The capture spans both requests, so the lines of the successful listing are searched too.
  for (const LogLine& l : log.lines())
    EXPECT_EQ(l.text.find("s3cret"), std::string::npos) << l.text;
  EXPECT_EQ(client->Dump().find("s3cret"), std::string::npos);
  EXPECT_EQ(client->Dump().find(Settings::kDefaultServerKey), std::string::npos);
  ::unsetenv("CAPITALGUARD_ADMIN_KEY");
  // The data folder is reset before the reload, so the settings are no longer read from this
  // test's temporary folder.
  SetDataFolder("");
  Settings::Get().Reload();
}

TEST_F(ClientTest, ASilentServerFailsAtTheTimeLimitLikeAnyFailure) {
  const TempFolder folder("cg-online-timeout", TempFolder::Use::AsDataFolder);
  // The file must be in place before the reload. The 0.3 s limit lets the request run out well
  // within the 15 s that StepUntil allows.
  AtomicFile::Write(folder.string() + "/settings.json", R"({"requestTimeoutSeconds":0.3})");
  Settings::Get().Reload();
  Reply silent;
  silent.never = true;
  Answer(silent);
  // A timeout is reported as -666, unlike a refused connection, which gives -408.
  EXPECT_EQ(Text(&ServerCommunication::PingServer), "Error: -666");
  SetDataFolder("");
  Settings::Get().Reload();
}

TEST_F(ClientTest, AnAnswerForACallerThatIsGoneIsDropped) {
  ClosedPort closed;
  client->serverBaseUrl = closed.BaseUrl();
  bool called = false;
  GameObject& other = scene->CreateObject("Other");
  auto* gone = static_cast<Caller*>(&other.AddComponent(std::make_unique<Caller>()));
  gone->StartRoutine(client->PingServer([&](const std::string&) { called = true; }));
  // The object goes before the world has taken a step, so the routine's owner is gone before any
  // answer can be delivered.
  scene->DestroyImmediate(&other);
  // The request still ends on the client's side; its answer has no one left to go to.
  ASSERT_TRUE(StepUntil([&] { return HttpClient::Instance().pending() == 0; }));
  // A few more frames give a late delivery the chance to show itself; checking at once could miss
  // a callback that was one frame away.
  for (int i = 0; i < 5; ++i)
    world.Step(1.0 / 60.0);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace cg_test
