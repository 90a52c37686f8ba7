// BotRegistrationTest.cpp -- the bot's use of the panel: it logs in or registers through the
// forms, falls back to a name of its own when that fails, and waits for its leaderboard row.
#include "bot/BotRegistration.h"

#include <gtest/gtest.h>

#include "OnlineMenu.h"
#include "names/SceneNames.h"
#include "persistence/StringSecurity.h"
#include "platform/ui/UiTest.h"

namespace cg_test {
namespace {

// Steps the menu until the bot says it may play on, giving it the player's hands each frame.
bool RunBot(OnlineMenu& menu, BotRegistration& bot) {
  auto press = [](Scene& s, std::string_view path) { return ui::Press(s, path); };
  auto type = [](Scene& s, std::string_view path, std::string_view text) {
    return ui::Type(s, path, text);
  };
  int frames = 0;
  return menu.StepUntil([&] {
    // The driver's cycle goes on meanwhile: every 60 frames, ten seconds pass.
    if (++frames % 60 == 0) menu.clock.AdvanceMs(10000);
    return bot.Ready(*menu.scene, press, type);
  });
}

TEST(BotRegistrationTest, LogsInWithItsGameIdAndWaitsForItsRow) {
  OnlineMenu menu;
  menu.script.Set("/get_user_data",
                  [](const SeenRequest&) { return Encrypted(R"({"score":12,"camp":"{}"})"); });
  menu.script.Set("/sorted_list", [](const SeenRequest&) {
    return Encrypted(R"([{"sequence":1,"id":245,"score":12,"username":"Bobby"}])");
  });
  BotRegistration bot("Bobby", StringSecurity::NumberEncrypt(245, Settings::kDefaultGameIdKey));
  ASSERT_TRUE(RunBot(menu, bot));
  EXPECT_TRUE(bot.rowSeen());
  EXPECT_EQ(menu.Saved()->playerData->ID, 245);
  EXPECT_EQ(menu.Saved()->playerData->BestLockLevelScore, 12);
  EXPECT_EQ(menu.server.RequestsTo("/get_user_data").size(), 1u);
  EXPECT_TRUE(menu.server.RequestsTo("/store").empty());
}

TEST(BotRegistrationTest, AFailedLoginFallsBackToANameOfItsOwn) {
  OnlineMenu menu;
  BotRegistration bot("Bobby", "zzzzzz");  // deciphers to no player number
  menu.script.Set("/sorted_list", [](const SeenRequest&) {
    return Encrypted(R"([{"sequence":1,"id":7,"score":0,"username":"x"}])");
  });
  ASSERT_TRUE(RunBot(menu, bot));
  auto stored = menu.server.RequestsTo("/store");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(bot.name().substr(0, 3), "Bot");
  EXPECT_EQ(bot.name().size(), 11u);
  EXPECT_NE(Deciphered(stored[0].body).find("\"username\":\"" + bot.name() + "\""),
            std::string::npos);
  EXPECT_EQ(menu.Saved()->playerData->ID, 7);
}

TEST(BotRegistrationTest, WithoutANameItRegistersOnlyWhenThePanelOpensAndDoesNotWait) {
  {
    OnlineMenu menu({.userName = "Tester", .id = 7});
    BotRegistration bot("", "");
    auto press = [](Scene& s, std::string_view path) { return ui::Press(s, path); };
    auto type = [](Scene& s, std::string_view path, std::string_view text) {
      return ui::Type(s, path, text);
    };
    ASSERT_TRUE(menu.StepUntil([&] {
      EXPECT_TRUE(bot.Ready(*menu.scene, press, type));
      return !menu.server.RequestsTo("/sorted_list").empty();
    }));
    EXPECT_TRUE(menu.server.RequestsTo("/store").empty());
  }
  OnlineMenu menu;
  BotRegistration bot("", "");
  ASSERT_TRUE(menu.WaitForRequests("/ping", 1));
  ASSERT_TRUE(menu.StepUntil([&] { return menu.Shown(OnlineMenu::Reg(names::kRegLogPanel)); }));
  ASSERT_TRUE(RunBot(menu, bot));
  ASSERT_EQ(menu.server.RequestsTo("/store").size(), 1u);
  EXPECT_EQ(bot.name().substr(0, 3), "Bot");
  EXPECT_FALSE(bot.rowSeen());
}

}  // namespace
}  // namespace cg_test
