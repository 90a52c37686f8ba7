// ProtocolTest.cpp -- the game's requests over loopback HTTP with enciphered bodies, against
// both stores: what the game's client relies on, path by path.
#include <set>

#include "ServerTestSupport.h"
#include "persistence/GameDataJson.h"
#include "persistence/StringSecurity.h"
#include "platform/io/Settings.h"

namespace cg::server::test {
namespace {

using Json = nlohmann::json;

// Each test runs once per store name given by GetParam(), against a server and store built anew in
// SetUp. The tests send requests over HTTP and read the effect back through further requests, or
// straight from the store.
class ProtocolTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and the test body does not run, so store and server stay null
    // without being used.
    if (!scratch.available()) GTEST_SKIP() << "no PostgreSQL for tests (CG_TEST_POSTGRES_URL)";
    store = scratch.Open();
    ServerOptions options = TestOptions();
    // ListNeedsTheAdminKey sends this exact text; the two must stay the same.
    options.adminKey = "admin-secret";
    server = std::make_unique<RunningServer>(*store, options);
  }
  // Members are destroyed in reverse order: the server goes first, then the store it was given,
  // then the scratch database under both. Keep this order.
  ScratchStore scratch{GetParam()};
  std::unique_ptr<PlayerStore> store;
  std::unique_ptr<RunningServer> server;
};

TEST_P(ProtocolTest, PingAnswersWithoutAnErrorCode) {
  HttpAnswer a = Http(server->port(), "GET", "/ping");
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.body.find("Error: -"), std::string::npos);
}

TEST_P(ProtocolTest, RegistersPlayersUnderNumbersThatMakeLoginableGameIds) {
  // A number handed out twice would collapse into one entry and fail the size check after the
  // loop.
  std::set<std::int32_t> ids;
  for (int i = 0; i < 20; ++i) {
    std::int32_t id = server->RegisterOk("Pilot" + std::to_string(i), i);
    EXPECT_GE(id, GameApi::kMinPlayerId);
    ids.insert(id);
    // The game id is the number enciphered as text. It must be 5 to 15 characters long and decrypt
    // to the same number.
    std::string gameId = StringSecurity::NumberEncrypt(id, Settings::kDefaultGameIdKey);
    EXPECT_GE(gameId.size(), 5u);
    EXPECT_LE(gameId.size(), 15u);
    EXPECT_EQ(StringSecurity::NumberDecrypt(gameId, Settings::kDefaultGameIdKey), id);
  }
  EXPECT_EQ(ids.size(), 20u);
  // The name is taken: 409, which the client maps to -409.
  HttpAnswer again = server->Register("Pilot3");
  EXPECT_EQ(again.status, 409);
  // Still 20: the refused registration left no extra row behind.
  EXPECT_EQ(store->Count(), 20);
}

TEST_P(ProtocolTest, LooksUpAndStoresTheScoreAndStoreState) {
  std::int32_t id = server->RegisterOk("Gunner7", 12);
  HttpAnswer look = server->GetUserData(id, "Gunner7");
  ASSERT_EQ(look.status, 200);
  Json data = Json::parse(Decipher(look.body));
  EXPECT_EQ(data["score"], 12);
  ASSERT_TRUE(data["camp"].is_string());
  // The camp is JSON held as a string inside the JSON answer, so it is parsed a second time.
  auto shop = GameDataJson::ShopAndMoneyFromJson(data["camp"].get<std::string>());
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->Money, 1500);

  auto richer = GameDataJson::ShopAndMoneyFromJson(DefaultCamp(250000));
  richer->iglaUpgrades->AimingUpgradeLVL = 7;
  richer->MissileLauncherType = 1;
  std::string camp = GameDataJson::ShopAndMoneyToJson(*richer);
  HttpAnswer up = server->SendUserData(id, "Gunner7", 345, camp);
  EXPECT_EQ(up.status, 200);
  data = Json::parse(Decipher(server->GetUserData(id, "Gunner7").body));
  EXPECT_EQ(data["score"], 345);
  // Compared as text, so a store that reordered or reformatted the camp's JSON would fail here.
  EXPECT_EQ(data["camp"], camp);

  // Number and name must match, for look-ups and uploads alike.
  EXPECT_EQ(server->GetUserData(id, "Gunner8").status, 404);
  // A neighbouring number that nobody registered; stepping down from 2147483647 avoids signed
  // overflow.
  EXPECT_EQ(server->GetUserData(id == 2147483647 ? id - 1 : id + 1, "Gunner7").status, 404);
  EXPECT_EQ(server->SendUserData(id, "Gunner8", 1).status, 404);

  // The body carries no camp, which is what lets the last check show that the stored one survives.
  nlohmann::ordered_json score;
  score["id"] = id;
  score["username"] = "Gunner7";
  score["score"] = 400;
  EXPECT_EQ(Http(server->port(), "PUT", "/update_score", Encipher(score)).status, 200);
  data = Json::parse(Decipher(server->GetUserData(id, "Gunner7").body));
  EXPECT_EQ(data["score"], 400);
  EXPECT_EQ(data["camp"], camp);  // untouched by a score-only upload
}

TEST_P(ProtocolTest, SortedListGivesTheTopTenAndTheOwnTrueRank) {
  std::vector<std::int32_t> ids;
  // Scores run from 100 for Rank0 down to 87 for Rank13, so registration order is also rank order.
  for (int i = 0; i < 14; ++i)
    ids.push_back(server->RegisterOk("Rank" + std::to_string(i), 100 - i));
  // Rank13 has the lowest score: rank 14, shown as the eleventh row.
  HttpAnswer a = server->SortedList(ids[13]);
  ASSERT_EQ(a.status, 200);
  Json rows = Json::parse(Decipher(a.body));
  ASSERT_TRUE(rows.is_array());
  ASSERT_EQ(rows.size(), 11u);
  // Other players' rows carry no number (it is all an upload to their account needs); the
  // own row carries the player's, which the client marks its row by.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(rows[i]["sequence"], i + 1);
    EXPECT_EQ(rows[i]["id"], 0);
    EXPECT_EQ(rows[i]["score"], 100 - i);
    EXPECT_EQ(rows[i]["username"], "Rank" + std::to_string(i));
  }
  // The sequence is the true rank, 14, not the row's position, 11.
  EXPECT_EQ(rows[10]["sequence"], 14);
  EXPECT_EQ(rows[10]["id"], ids[13]);
  EXPECT_EQ(rows[10]["username"], "Rank13");

  // Among the ten: just the ten. A tie goes to the earlier registration.
  ASSERT_EQ(server->SendUserData(ids[12], "Rank12", 100).status, 200);
  // Rank12 rose from 88 to 100 and ties with Rank0, which registered first and stays on top.
  // Rank12 comes second, and Rank9 with 91 drops out of the ten.
  rows = Json::parse(Decipher(server->SortedList(ids[12]).body));
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0]["username"], "Rank0");
  EXPECT_EQ(rows[0]["id"], 0);
  EXPECT_EQ(rows[1]["id"], ids[12]);

  // An unknown number gets 404 rather than a list without an own row; the fallback covers Rank0
  // holding the largest number.
  EXPECT_EQ(server->SortedList(ids[0] == 2147483647 ? 100000 : 2147483647).status, 404);
}

TEST_P(ProtocolTest, NewsAnswersAFullRecord) {
  // Unlike the player requests, this one travels as plain JSON both ways, so nothing is enciphered
  // or deciphered.
  HttpAnswer a =
      Http(server->port(), "GET", "/check_version_get_news", R"({"version":"1.0.0","slideNum":0})");
  ASSERT_EQ(a.status, 200);
  Json news = Json::parse(a.body);
  for (const char* key : {"updateTimeInterval", "slide", "titlePanelColor", "titleFontSize",
                          "title", "messagePanelColor", "messageFontSize", "message"})
    EXPECT_TRUE(news.contains(key)) << key;
  EXPECT_GE(news["updateTimeInterval"].get<int>(), 1000);
}

TEST_P(ProtocolTest, ListNeedsTheAdminKey) {
  std::int32_t id = server->RegisterOk("Listed1", 5);
  EXPECT_EQ(Http(server->port(), "GET", "/list").status, 403);
  // Only the case of the last letter differs, so the key must match exactly.
  EXPECT_EQ(Http(server->port(), "GET", "/list", "", std::string("admin-secreT")).status, 403);
  HttpAnswer a = Http(server->port(), "GET", "/list", "", std::string("admin-secret"));
  ASSERT_EQ(a.status, 200);
  Json list = Json::parse(a.body);
  ASSERT_EQ(list.size(), 1u);
  // Here the id is a string, while the leaderboard gives it as a number.
  EXPECT_EQ(list[0]["id"], std::to_string(id));
  EXPECT_EQ(list[0]["username"], "Listed1");
  EXPECT_EQ(list[0]["text"], DeviceText());
  EXPECT_EQ(list[0]["score"], 5);
}

// The lambda ends each test's name with its store, so a failure shows whether sqlite or postgres
// caused it.
INSTANTIATE_TEST_SUITE_P(Stores, ProtocolTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace cg::server::test
