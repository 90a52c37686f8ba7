// IdentityTest.cpp -- registration, login, the profile and the 10-second cycle, played through
// the panel's fields and buttons as a player uses them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "OnlineMenu.h"
#include "persistence/GameDataJson.h"
#include "persistence/StringSecurity.h"
#include "platform/core/Log.h"
#include "platform/io/Clipboard.h"
#include "platform/ui/InputField.h"
#include "scenes/StartMenuOnline.h"

namespace cg_test {
namespace {

using P = StartMenuOnlinePaths;

// Plays the online menu through its fields and buttons against a fake server whose answers a test
// can replace, then checks the panel, the saved record and the requests received. The saved ID
// ties the steps together: a positive value is the player's number, 0 means none yet, and a
// negative one is a failure that the next cycle turns into a warning. An open panel pauses that
// cycle, so tests let it close, or clear the flag, before they wait ten seconds. A request seen by
// the server is not yet an answer handled by the game, which is why many tests wait for both.
std::string GameIdOf(int id) {
  return StringSecurity::NumberEncrypt(id, Settings::kDefaultGameIdKey);
}

// Reads what the input holds, which shows whether the form emptied it. The path is relative to the
// registration panel.
std::string FieldText(OnlineMenu& menu, const char* path) {
  return menu.Find(OnlineMenu::Reg(path)).GetComponent<InputField>()->text;
}

// Waits for the first cycle's ping to be answered and the panel to open.
void OpenPanel(OnlineMenu& menu) {
  // A failed ASSERT leaves this helper but not the test that called it, so the caller's own checks
  // still run.
  ASSERT_TRUE(menu.StepUntil([&] { return menu.Shown(OnlineMenu::Reg(P::regLogPanel)); }));
  menu.Step();  // drawn once before a player can touch it
}

TEST(IdentityTest, AFirstStartOpensThePanelOnlyWhenTheServerAnswers) {
  {
    OnlineMenu menu({.serverUp = false});
    menu.Step();
    // Three cycles of ten seconds. Each failed ping is settled before the check, so a closed panel
    // cannot just mean that the answer was still on its way.
    for (int tick = 0; tick < 3; ++tick) {
      ASSERT_TRUE(menu.Settle());  // the failed ping has been answered
      EXPECT_FALSE(menu.Shown(OnlineMenu::Reg(P::regLogPanel)));
      menu.Wait(10000);
    }
    EXPECT_TRUE(menu.Shown("MenuCanvas/MenuScreen/ButsSpace"));
  }
  OnlineMenu menu;
  OpenPanel(menu);
  EXPECT_FALSE(menu.Shown(OnlineMenu::Reg(P::warning)));
  EXPECT_FALSE(menu.Shown("MenuCanvas/MenuScreen/ButsSpace"));
  EXPECT_FALSE(menu.Shown("MenuCanvas/MenuScreen/Money"));
  // While the panel is open the cycle rests. Tests that need the next tick have to get past this
  // flag.
  EXPECT_TRUE(menu.driver->stopUpdaiting);
}

TEST(IdentityTest, AFailedCountryLookUpIsOneWarningARunThatNamesTheLookUp) {
  // A machine without the internet: the geolocation service is out of reach, the game server
  // answers everything. Two visits of the menu in one run.
  ServerCommunication::ForgetCountryLookUpFailures();
  // A refused connection fails at once and with a known message, where an unreachable address
  // might wait for a timeout.
  ClosedPort outside;
  LogCapture log;
  // Each visit builds a new menu, but the memory of the failure belongs to the run. It is cleared
  // beforehand, since an earlier test's failure would swallow the one warning expected here.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    OnlineMenu menu({.userName = "Tester", .id = 7});
    // Changed before the first wait steps the menu, so the look-up goes to the closed port.
    menu.client->geolocationUrl = outside.BaseUrl() + "/json";
    // A failure fills the value too, with an error text, so this wait ends without a country.
    ASSERT_TRUE(menu.StepUntil([&] { return menu.driver->countryParamsJSON.has_value(); }));
    EXPECT_EQ(*menu.driver->countryParamsJSON, "Error: -408") << "the answer a failure gives";
    // The upload still goes out, so a failed look-up does not hold up the cycle.
    ASSERT_TRUE(menu.WaitForRequests("/send_user_data", 1));
    ASSERT_TRUE(menu.Settle());
  }
  std::size_t warnings = 0;
  for (const LogLine& line : log.lines()) {
    EXPECT_EQ(line.text.find("Error sending command to server"), std::string::npos) << line.text;
    if (line.text.find("Country look-up failed") == std::string::npos) continue;
    ++warnings;
    EXPECT_EQ(line.level, LogLevel::Warning);
    EXPECT_NE(line.text.find("not the game server"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("Cannot connect to destination host"), std::string::npos);
  }
  EXPECT_EQ(warnings, 1u);
}

TEST(IdentityTest, RegistrationFormWarnsInOrderAndAlwaysEmptiesTheField) {
  OnlineMenu menu;
  OpenPanel(menu);
  struct Case {
    const char* typed;
    const char* warning;
  };
  // "A b" breaks two rules and gets the length warning, which shows that length is checked before
  // characters. "Abc de" is long enough, so there the space is what is refused. The accented
  // letter takes two bytes in UTF-8 and the name fits the limits counted either way, so it too
  // falls to the character rule.
  const Case cases[] = {
      {"Abcd", "The entered name is shorter than 5 characters."},
      {"Abcdefghijklmnop", "The entered name is longer than 15 characters."},
      {"Abc_de", "The name may only contain English letters and numbers."},
      {"Abc de", "The name may only contain English letters and numbers."},
      {"A b", "The entered name is shorter than 5 characters."},
      {"Andr\xC3\xA9y", "The name may only contain English letters and numbers."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(menu.Type(OnlineMenu::Reg(P::registrationName), c.typed));
    ASSERT_TRUE(menu.Press(OnlineMenu::Reg(P::registrationOk)));
    EXPECT_EQ(menu.TextAt(OnlineMenu::Reg(P::warningText)), c.warning);
    EXPECT_TRUE(menu.Shown(OnlineMenu::Reg(P::warning)));
    // The emptied field also gives the next case a clean start.
    EXPECT_EQ(FieldText(menu, P::registrationName), "");
  }
  EXPECT_TRUE(menu.server.RequestsTo("/store").empty());
}

TEST(IdentityTest, ARegistrationStoresTheNumberShowsTheGameIdAndResumesTheCycle) {
  OnlineMenu menu({.best = 35});
  ASSERT_TRUE(menu.WaitForRequests("/json", 1));
  // The server has the question; the answer reaches the driver on a later frame, and only then
  // does a registration carry it.
  ASSERT_TRUE(menu.StepUntil([&] { return menu.driver->countryParamsJSON.has_value(); }));
  OpenPanel(menu);
  ASSERT_TRUE(menu.Type(OnlineMenu::Reg(P::registrationName), "Alice1"));
  ASSERT_TRUE(menu.Press(OnlineMenu::Reg(P::registrationOk)));
  // The block panel covers the form while the request is out, so a second press cannot send
  // another.
  EXPECT_TRUE(menu.Shown(OnlineMenu::Reg(P::blockPanel)));  // until the answer
  ASSERT_TRUE(menu.WaitForRequests("/store", 1));
  auto body = nlohmann::ordered_json::parse(Deciphered(menu.server.RequestsTo("/store")[0].body));
  EXPECT_EQ(body["username"], "Alice1");
  EXPECT_EQ(body["score"], 35.0);
  // The shop state travels as a string of JSON and must equal the saved record's own form of it.
  EXPECT_EQ(body["camp"],
            GameDataJson::ShopAndMoneyToJson(*menu.Saved()->playerData->shopAndMoney));
  // Another string holding JSON. The country answer inside it is a string once more, as the
  // look-up returned it, and not a nested object.
  auto text = nlohmann::ordered_json::parse(body["text"].get<std::string>());
  std::vector<std::string> keys;
  for (auto& [k, v] : text.items())
    keys.push_back(k);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"ComputerName", "FirstLogInData", "countryParamsJSON"}));
  EXPECT_EQ(text["countryParamsJSON"], R"({"country":"Testland"})");
  // Ten characters of date, one space and twelve of time with milliseconds make 23.
  EXPECT_EQ(text["FirstLogInData"].get<std::string>().size(), 23u);  // yyyy-MM-dd HH:mm:ss.fff

  ASSERT_TRUE(menu.StepUntil([&] { return !menu.Shown(OnlineMenu::Reg(P::regLogPanel)); }));
  EXPECT_EQ(menu.Saved()->playerData->ID, 7);
  EXPECT_EQ(menu.Saved()->playerData->UserName, "Alice1");
  EXPECT_TRUE(menu.Shown("MenuCanvas/MenuScreen/ButsSpace"));
  // The cycle has to run again after the panel closes, or the wait below would bring no upload.
  EXPECT_FALSE(menu.driver->stopUpdaiting);

  // The next tick uploads, fills the board and shows the number as a Game ID.
  menu.Wait(10000);
  ASSERT_TRUE(menu.WaitForRequests("/sorted_list", 1));
  EXPECT_EQ(menu.TextAt(OnlineMenu::Card(P::profileId)), GameIdOf(7));
  EXPECT_EQ(menu.TextAt(OnlineMenu::Card(P::profileName)), "Alice1");
  EXPECT_EQ(menu.TextAt(OnlineMenu::Card(P::profileScore)), "35");
  ASSERT_TRUE(menu.Press(OnlineMenu::Card(P::profileCopy)));
  EXPECT_EQ(Clipboard::GetText(), "Tavrion\nUSER NAME: Alice1\nGAME ID: " + GameIdOf(7));
  auto upload = nlohmann::ordered_json::parse(
      Deciphered(menu.server.RequestsTo("/send_user_data").at(0).body));
  // The first 31 characters end inside the key that follows the name, which fixes the order of the
  // fields without depending on the values after it.
  EXPECT_EQ(upload.dump().substr(0, 31), R"({"id":7,"username":"Alice1","sc)");
}

// The refusal is kept as the ID -409 and the panel closes as after a success. The warning comes
// one cycle later, when the driver finds the negative number and opens the panel again.
TEST(IdentityTest, ATakenNameIsStoredAndWarnedAboutAtTheNextCycle) {
  OnlineMenu menu;
  menu.script.Set("/store", [](const SeenRequest&) { return Reply{409, "Conflict", ""}; });
  OpenPanel(menu);
  ASSERT_TRUE(menu.Type(OnlineMenu::Reg(P::registrationName), "Taken1"));
  ASSERT_TRUE(menu.Press(OnlineMenu::Reg(P::registrationOk)));
  ASSERT_TRUE(menu.StepUntil([&] { return menu.Saved()->playerData->ID == -409; }));
  ASSERT_TRUE(menu.StepUntil([&] { return !menu.Shown(OnlineMenu::Reg(P::regLogPanel)); }));
  menu.Wait(10000);
  ASSERT_TRUE(menu.StepUntil([&] { return menu.Shown(OnlineMenu::Reg(P::warning)); }));
  EXPECT_EQ(menu.TextAt(OnlineMenu::Reg(P::warningText)),
            "A player with the same name already exists.");
  EXPECT_TRUE(menu.Shown(OnlineMenu::Reg(P::regLogPanel)));
}

// The limit lies between the two waits: 4900 ms leaves the form blocked, 200 ms more makes 5100
// and releases it. The name was saved when the request went out, and the ID stays 0 because no
// answer came to change it.
TEST(IdentityTest, ASilentServerReleasesThePanelAfterTheWait) {
  OnlineMenu menu;
  menu.script.Set("/store", [](const SeenRequest&) {
    Reply r;
    r.never = true;
    return r;
  });
  OpenPanel(menu);
  ASSERT_TRUE(menu.Type(OnlineMenu::Reg(P::registrationName), "Alice1"));
  ASSERT_TRUE(menu.Press(OnlineMenu::Reg(P::registrationOk)));
  ASSERT_TRUE(menu.WaitForRequests("/store", 1));
  menu.Wait(4900);
  EXPECT_TRUE(menu.Shown(OnlineMenu::Reg(P::blockPanel)));
  menu.Wait(200);
  EXPECT_FALSE(menu.Shown(OnlineMenu::Reg(P::regLogPanel)));
  EXPECT_FALSE(menu.Shown(OnlineMenu::Reg(P::blockPanel)));
  EXPECT_EQ(menu.Saved()->playerData->UserName, "Alice1");
  EXPECT_EQ(menu.Saved()->playerData->ID, 0);
}

TEST(IdentityTest, LoginFormChecksTheNameThenTheGameId) {
  OnlineMenu menu;
  OpenPanel(menu);
  struct Case {
    const char* name;
    const char* gameId;
    const char* warning;
  };
  // The first three rows pair a bad name with a Game ID that would pass, and the last three do the
  // reverse, so each warning has one cause. "Bobbybobbybobbyb" and "abcdefghijklmnop" have 16
  // characters, one over the limit.
  const Case cases[] = {
      {"Bob", "abcdef", "The entered login name is shorter than 5 characters."},
      {"Bobbybobbybobbyb", "abcdef", "The entered login name is longer than 15 characters."},
      {"Bob_by", "abcdef", "The login name may only contain English letters and numbers."},
      {"Bobby", "abc", "The entered login Game ID is shorter than 5 characters."},
      {"Bobby", "abcdefghijklmnop", "The entered login Game ID is longer than 15 characters."},
      {"Bobby", "abc-de", "The login Game ID may only contain English letters and numbers."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.gameId);
    // The form keeps the Game ID after a refusal, as checked below, so each case has to clear it
    // first.
    menu.Find(OnlineMenu::Reg(P::loginGameId)).GetComponent<InputField>()->SetText("");
    ASSERT_TRUE(menu.Type(OnlineMenu::Reg(P::loginName), c.name));
    ASSERT_TRUE(menu.Type(OnlineMenu::Reg(P::loginGameId), c.gameId));
    ASSERT_TRUE(menu.Press(OnlineMenu::Reg(P::loginOk)));
    EXPECT_EQ(menu.TextAt(OnlineMenu::Reg(P::warningText)), c.warning);
    EXPECT_EQ(FieldText(menu, P::loginName), "");
    EXPECT_EQ(FieldText(menu, P::loginGameId), c.gameId);
  }
  EXPECT_TRUE(menu.server.RequestsTo("/get_user_data").empty());
}

// "zzzzzz" passes the form, being six letters, and fails only when deciphered. The ID becomes -1
// without a request, and the warning waits for a running cycle.
TEST(IdentityTest, AGameIdThatDoesNotDecipherIsWarnedAboutAtTheNextRunningCycle) {
  OnlineMenu menu;
  OpenPanel(menu);
  ASSERT_TRUE(menu.Type(OnlineMenu::Reg(P::loginName), "Bobby"));
  ASSERT_TRUE(menu.Type(OnlineMenu::Reg(P::loginGameId), "zzzzzz"));
  LogCapture log;
  ASSERT_TRUE(menu.Press(OnlineMenu::Reg(P::loginOk)));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid encrypted text."));
  EXPECT_EQ(menu.Saved()->playerData->ID, -1);
  EXPECT_TRUE(menu.server.RequestsTo("/get_user_data").empty());
  // Paused: nothing shows yet. The panel stays open; a close and the next cycle warn.
  EXPECT_FALSE(menu.Shown(OnlineMenu::Reg(P::warning)));
  // Stands in for closing the panel: it lets the cycle run so that the next tick can read the -1.
  menu.driver->stopUpdaiting = false;
  menu.Wait(10000);
  ASSERT_TRUE(menu.StepUntil([&] { return menu.Shown(OnlineMenu::Reg(P::warning)); }));
  EXPECT_EQ(menu.TextAt(OnlineMenu::Reg(P::warningText)), "The entered GAME ID is incorrect.");
}

class LoginTest : public ::testing::Test {
 protected:
  // Three different values, so a test can tell which fields a login replaced and which it left.
  LoginTest() : menu({.best = 3, .start = 5, .money = 100}) {}
  void ServeLogin(const std::string& answer) {
    // The handler keeps its own copy of the answer, because it is called long after this method
    // has returned.
    menu.script.Set("/get_user_data", [answer](const SeenRequest&) { return Encrypted(answer); });
  }
  // Enters the name and number 245 in its Game ID form, then returns once the panel has closed.
  // One test calls it repeatedly, so the Game ID field is cleared first.
  void LogIn() {
    OpenPanel(menu);
    menu.Find(OnlineMenu::Reg(P::loginGameId)).GetComponent<InputField>()->SetText("");
    ASSERT_TRUE(menu.Type(OnlineMenu::Reg(P::loginName), "Bobby"));
    ASSERT_TRUE(menu.Type(OnlineMenu::Reg(P::loginGameId), GameIdOf(245)));
    ASSERT_TRUE(menu.Press(OnlineMenu::Reg(P::loginOk)));
    ASSERT_TRUE(menu.StepUntil([&] { return !menu.Shown(OnlineMenu::Reg(P::regLogPanel)); }));
  }
  OnlineMenu menu;
};

TEST_F(LoginTest, ALoginReplacesStoreAndBestScoreAndKeepsTheStartLevel) {
  // The shop state comes as a string of JSON within the JSON, hence the doubled quoting.
  ServeLogin(R"({"score":1444.5,"camp":"{\"Money\":2500.0,\"MissileLauncherType\":1,)"
             R"(\"radarUpgrades\":{\"Equiped\":2,\"UpTimeUpgradeLVL\":4}}"})");
  LogIn();
  auto seen = menu.server.RequestsTo("/get_user_data");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(Deciphered(seen[0].body), R"({"id":245,"username":"Bobby"})");
  auto saved = menu.Saved();
  const PlayerData& p = *saved->playerData;
  EXPECT_EQ(p.ID, 245);
  EXPECT_EQ(p.UserName, "Bobby");
  // 1444.5 lies halfway, and 1444 is the even neighbour. Rounding halves up would give 1445.
  EXPECT_EQ(p.BestLockLevelScore, 1444);  // ties to even
  EXPECT_EQ(p.StartLockLevelScore, 5);
  EXPECT_EQ(p.shopAndMoney->Money, 2500.0);
  EXPECT_EQ(p.shopAndMoney->MissileLauncherType, 1);
  EXPECT_EQ(p.shopAndMoney->radarUpgrades->UpTimeUpgradeLVL, 4);
  // The login asks the refresher to act, so the continue button takes over the new best score.
  EXPECT_TRUE(menu.refresher->updateSets);
}

TEST_F(LoginTest, AStoreStateOutOfRangeLeavesTheRecordAsItWas) {
  // Each answer has one defect: a value out of range, a shop state that is no JSON, or a missing
  // field. 1e400 is too large even for a double, while 1e20 fits a double but is far beyond an
  // int. The shop state appears both as a string and as an object, so the range checks are tried
  // on both forms.
  const char* answers[] = {
      R"({"score":50,"camp":"{\"Money\":-5.0}"})",
      R"({"score":50,"camp":"{\"Money\":1e400}"})",
      R"({"score":50,"camp":{"Money":5.0,"MissileLauncherType":7}})",
      R"({"score":50,"camp":{"hAWKUpgrades":{"Equiped":3}}})",
      R"({"score":50,"camp":{"stingerUpgrades":{"AimingUpgradeLVL":-1}}})",
      R"({"score":50,"camp":"not json"})",
      R"({"score":50})",
      R"({"camp":"{}"})",
      R"({"score":1e20,"camp":"{}"})",
  };
  for (const char* answer : answers) {
    SCOPED_TRACE(answer);
    // The round before left the ID at 245. Setting it back to 0 is what makes the next cycle open
    // the panel again.
    menu.Seed([](PlayerData& p) {
      p.ID = 0;
      p.BestLockLevelScore = 3;
      p.shopAndMoney->Money = 100;
    });
    ServeLogin(answer);
    // Lets the cycle run and takes it past its ten seconds, so LogIn finds a panel to fill in.
    menu.driver->stopUpdaiting = false;
    menu.Wait(10000);
    LogIn();
    auto saved = menu.Saved();
    const PlayerData& p = *saved->playerData;
    // Where the score of 50 was good and the shop state bad, the score is dropped too: an answer
    // is taken whole or not at all.
    EXPECT_EQ(p.BestLockLevelScore, 3);
    EXPECT_EQ(p.shopAndMoney->Money, 100.0);
    EXPECT_EQ(p.shopAndMoney->MissileLauncherType, 0);
    EXPECT_EQ(p.ID, 245);  // as set when the login went out
  }
}

TEST_F(LoginTest, AnUnusableAnswerLeavesThePanelToTheWait) {
  ServeLogin("not a record");
  OpenPanel(menu);
  menu.Find(OnlineMenu::Reg(P::loginGameId)).GetComponent<InputField>()->SetText("");
  ASSERT_TRUE(menu.Type(OnlineMenu::Reg(P::loginName), "Bobby"));
  ASSERT_TRUE(menu.Type(OnlineMenu::Reg(P::loginGameId), GameIdOf(245)));
  LogCapture log;
  ASSERT_TRUE(menu.Press(OnlineMenu::Reg(P::loginOk)));
  ASSERT_TRUE(menu.WaitForRequests("/get_user_data", 1));
  ASSERT_TRUE(menu.Settle());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no usable score"));
  // The refused answer does not end the wait early. 4500 ms are still within the five seconds, and
  // 600 more make 5100.
  menu.Wait(4500);
  EXPECT_TRUE(menu.Shown(OnlineMenu::Reg(P::blockPanel))) << "released at once";
  EXPECT_FALSE(menu.refresher->updateSets);
  menu.Wait(600);
  EXPECT_FALSE(menu.Shown(OnlineMenu::Reg(P::regLogPanel)));
  EXPECT_FALSE(menu.Shown(OnlineMenu::Reg(P::blockPanel)));
  auto saved = menu.Saved();
  EXPECT_EQ(saved->playerData->ID, 245);  // as set when the login went out
  EXPECT_EQ(saved->playerData->BestLockLevelScore, 3);
}

// The request leaves while the record holds 100, a purchase then saves 40, and only after that
// does the answer arrive. A driver that saved the tree it had at the press would bring the 100
// back.
TEST(IdentityTest, AnswersChangeOnlyTheirOwnFieldsOfTheRecordAsItIsWhenTheyArrive) {
  OnlineMenu menu({.best = 10, .money = 100});
  std::shared_ptr<bool> release = std::make_shared<bool>(false);
  menu.script.Set("/store", [release](const SeenRequest&) {
    while (!*release)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return Encrypted(R"({"id":7})");
  });
  OpenPanel(menu);
  ASSERT_TRUE(menu.Type(OnlineMenu::Reg(P::registrationName), "Alice1"));
  ASSERT_TRUE(menu.Press(OnlineMenu::Reg(P::registrationOk)));
  ASSERT_TRUE(menu.WaitForRequests("/store", 1));
  // Meanwhile another part of the game saves a tree of its own (a purchase).
  auto other = GameDataJson::FromJson(GameDataJson::ToJson(*menu.saves->LoadGameData()));
  // Going through JSON gave this tree its own copies of the nested objects, so the changes reach
  // the game only through the save below.
  other->playerData->shopAndMoney->Money = 40;
  other->playerData->shopAndMoney->hAWKUpgrades->Equiped = 2;
  menu.saves->SaveGameData(other);
  *release = true;
  ASSERT_TRUE(menu.StepUntil([&] { return menu.Saved()->playerData->ID == 7; }));
  auto saved = menu.Saved();
  const PlayerData& p = *saved->playerData;
  // The purchase survives and the answer adds just the ID.
  EXPECT_EQ(p.shopAndMoney->Money, 40.0);
  EXPECT_EQ(p.shopAndMoney->hAWKUpgrades->Equiped, 2);
  EXPECT_EQ(p.UserName, "Alice1");
}

TEST(IdentityTest, UploadAndLeaderboardFailuresMarkTheRecord) {
  struct Case {
    const char* path;
    Reply reply;
    int id;
    const char* warning;
  };
  // An upload answered 404 or 500 turns the ID into that status with a minus sign. A 401 leaves
  // the number alone, and for the leaderboard so does a 500, since there only the 404 marks the
  // record. A null warning stands for a record that is kept.
  const Case cases[] = {
      {"/send_user_data",
       {404, "Not Found", ""},
       -404,
       "Your account was not found. Try to login again or enter a new name."},
      {"/send_user_data",
       {500, "Internal Server Error", ""},
       -500,
       "There is an error in the server. Try to login again or enter a new name."},
      {"/send_user_data", {401, "Unauthorized", ""}, 7, nullptr},  // -666 keeps the record
      {"/sorted_list",
       {404, "Not Found", ""},
       -404,
       "Your account was not found. Try to login again or enter a new name."},
      {"/sorted_list", {500, "Internal Server Error", ""}, 7, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.reply.status));
    OnlineMenu menu({.userName = "Tester", .id = 7});
    const Reply reply = c.reply;
    menu.script.Set(c.path, [reply](const SeenRequest&) { return reply; });
    ASSERT_TRUE(menu.WaitForRequests(c.path, 1));
    // Needed for the rows that keep the 7: the next wait is true at once for them, so the answer
    // must have been handled before it.
    ASSERT_TRUE(menu.Settle());
    ASSERT_TRUE(menu.StepUntil([&] { return menu.Saved()->playerData->ID == c.id; }));
    menu.Wait(10000);
    if (c.warning) {
      ASSERT_TRUE(menu.StepUntil([&] { return menu.Shown(OnlineMenu::Reg(P::warning)); }));
      EXPECT_EQ(menu.TextAt(OnlineMenu::Reg(P::warningText)), c.warning);
    } else {
      // A second request proves that the cycle went on. A marked record would have opened the
      // panel instead.
      ASSERT_TRUE(menu.WaitForRequests(c.path, 2));
      EXPECT_FALSE(menu.Shown(OnlineMenu::Reg(P::regLogPanel)));
    }
  }
}

TEST(IdentityTest, WithoutANumberTheCardKeepsItsGameIdAndTheCopySaysNoId) {
  OnlineMenu menu({.userName = "Tester", .id = 7, .best = 12});
  ASSERT_TRUE(
      menu.StepUntil([&] { return menu.TextAt(OnlineMenu::Card(P::profileId)) == GameIdOf(7); }));
  // Takes the number away while the card already shows it, so the next cycle meets a filled card
  // and an ID of 0.
  menu.Seed([](PlayerData& p) { p.ID = 0; });
  menu.Wait(10000);
  EXPECT_EQ(menu.TextAt(OnlineMenu::Card(P::profileId)), GameIdOf(7));
  EXPECT_EQ(menu.TextAt(OnlineMenu::Card(P::profileScore)), "12");
  ASSERT_TRUE(menu.StepUntil([&] { return menu.Shown(OnlineMenu::Reg(P::regLogPanel)); }));
  // The card keeps its old Game ID, but the text for the clipboard is made from the record, which
  // has no number now.
  EXPECT_EQ(menu.driver->profileControl->clipboardText,
            "Tavrion\nUSER NAME: Tester\nGAME ID: no id");
}

}  // namespace
}  // namespace cg_test
