// LeaderboardTest.cpp -- the ranked list as the server sends it, laid out in the menu's board.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "OnlineMenu.h"
#include "names/SceneNames.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/StartMenuOnline.h"

namespace cg_test {
namespace {

// Drives the online leaderboard end to end. A test scripts the enciphered list for /sorted_list,
// Fetch runs the table's own routine on the menu's driver and steps frames until the callback
// delivers a text, and Rows then reads the result back out of the scene. The answer must be
// scripted before Fetch, because the server looks it up when the request arrives. The menu is a
// fixture member, so each test starts with a new scene, server and save.
struct Row {
  std::string pos, name, score;
  bool own = false;
  float y = 0;
};

class LeaderboardTest : public ::testing::Test {
 protected:
  LeaderboardTest() : menu({.userName = "Tester", .id = 7}) {}

  std::vector<Row> Rows() {
    std::vector<Row> out;
    GameObject& rows = menu.Find(OnlineMenu::Board(StartMenuOnlinePaths::rows));
    for (const auto& child : rows.children()) {
      // Only active children count, so a row that exists but is switched off is not taken for a
      // rank.
      if (!child->activeSelf()) continue;
      auto text = [&](const char* n) { return child->FindChild(n)->GetComponent<Text>()->text; };
      out.push_back({text(names::kPoseText), text(names::kNameText), text(names::kScoreText),
                     child->FindChild(names::kBackGround)->activeSelf(),
                     child->GetComponent<RectTransform>()->anchoredPosition.y});
    }
    return out;
  }
  // Asks for the table as the driver does and waits until it is built.
  std::string Fetch(std::int32_t id) {
    std::optional<std::string> got;
    menu.driver->StartRoutine(
        menu.tableFill->GetTableFromServer(id, [&](const std::string& a) { got = a; }));
    EXPECT_TRUE(menu.StepUntil([&] { return got.has_value(); }));
    menu.Step();  // the rows of an earlier table leave at the end of the frame
    return got.value_or("<none>");
  }
  void ServeList(const std::string& json) {
    menu.script.Set("/sorted_list", [json](const SeenRequest&) { return Encrypted(json); });
  }

  OnlineMenu menu;
};

TEST_F(LeaderboardTest, LongListIsCutToElevenRowsOneRowHeightApartWithTheOwnRowMarked) {
  // The ids run 101, 102, 7, 104 and so on, so only the third entry matches the id given to Fetch.
  nlohmann::json list = nlohmann::json::array();
  for (int i = 1; i <= 15; ++i)
    list.push_back({{"sequence", i},
                    {"id", i == 3 ? 7 : 100 + i},
                    {"score", 1000 - i},
                    {"username", "P" + std::to_string(i)}});
  ServeList(list.dump());
  std::string answer = Fetch(7);
  EXPECT_EQ(answer, "Response: " + list.dump());
  auto asked = menu.server.RequestsTo("/sorted_list");
  // Stops the test here when no request arrived, since back() on an empty vector is undefined.
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().method, "GET");
  EXPECT_EQ(asked.back().Header("Content-Type"), "application/json");
  EXPECT_EQ(Deciphered(asked.back().body), R"({"id":7})");

  std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 11u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].pos, std::to_string(i + 1));
    EXPECT_EQ(rows[i].name, "P" + std::to_string(i + 1));
    EXPECT_FLOAT_EQ(rows[i].y, -25.0f * static_cast<float>(i + 1));
    EXPECT_EQ(rows[i].own, i == 2);
  }
  EXPECT_FALSE(menu.table->playerRow->activeSelf());
}

// Truncation shows in 12.9 becoming "12" and 40.99 becoming "40", where rounding would give 13 and
// 41. The second entry has only a sequence, which pins what absent fields turn into.
TEST_F(LeaderboardTest, FractionsAreDroppedAndASecondTableReplacesTheFirst) {
  ServeList(R"([{"sequence":12.9,"id":7.8,"score":40.99,"username":"Tester"},{"sequence":13}])");
  Fetch(7);
  ServeList(R"([{"sequence":2,"id":5,"score":9,"username":"Other"}])");
  Fetch(7);
  std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Other");
  EXPECT_FALSE(rows[0].own);
  // The height follows the place in the new list, not the sequence: rank 2 as the only entry still
  // sits at -25, not -50.
  EXPECT_FLOAT_EQ(rows[0].y, -25.0f);

  ServeList(R"([{"sequence":12.9,"id":7.8,"score":40.99,"username":"Tester"},{"sequence":13}])");
  Fetch(7);
  rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].pos, "12");
  EXPECT_EQ(rows[0].score, "40");
  EXPECT_TRUE(rows[0].own);  // 7.8 counts as 7
  EXPECT_EQ(rows[1].pos, "13");
  EXPECT_EQ(rows[1].name, "");
  EXPECT_EQ(rows[1].score, "0");
}

TEST_F(LeaderboardTest, EmptyOrUnreadableListsEmptyTheTableAndFailuresKeepIt) {
  ServeList(R"([{"sequence":1,"id":7,"score":40,"username":"Tester"}])");
  Fetch(7);
  // Establishes one row first, so that the same count after the 404 means the row was kept.
  ASSERT_EQ(Rows().size(), 1u);

  menu.script.Set("/sorted_list", [](const SeenRequest&) { return Reply{404, "Not Found", ""}; });
  EXPECT_EQ(Fetch(7), "Error retrieving data from server: HTTP/1.1 404 Not Found");
  EXPECT_EQ(Rows().size(), 1u);

  menu.script.Set("/sorted_list", [](const SeenRequest&) { return Reply{200, "OK", "%%"}; });
  EXPECT_EQ(Fetch(7), "Response: ");
  EXPECT_TRUE(Rows().empty());

  ServeList("[]");
  Fetch(7);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(menu.table->playerRow);
}

}  // namespace
}  // namespace cg_test
