// ReplayScenarioTest.cpp -- a seeded bot battle, recorded by the game program as a player starts
// it, plays back from its replay to the same report byte for byte, on a copy of its saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/io/TempFolder.h"
#include "tests/support/GameProgram.h"

namespace cg_scenario {
namespace {

namespace fs = std::filesystem;
using cg_test::ReadWholeFile;
using cg_test::RunGameProgram;

TEST(ReplayScenario, TenMinuteBotBattleReplaysToTheSameReportOnACopyOfItsSave) {
#ifndef CG_GAME_PROGRAM
  GTEST_SKIP() << "built without the game program";
#else
  const cg::TempFolder folder("cg-replay-battle");
  const fs::path data = folder.path() / "data";
  const fs::path home = folder.path() / "home";  // the player's own data folder, during replays
  const fs::path recorded = folder.path() / "recorded.json";
  const fs::path replayed = folder.path() / "replayed.json";
  const fs::path file = folder.path() / "battle.replay";
  const fs::path errors = folder.path() / "errors.txt";

  // Shopping too, so the store's clicks and the save's money are part of what must repeat.
  cg_test::GameRun run = RunGameProgram(
      CG_GAME_PROGRAM,
      "--headless --quiet --scene MainScene --seconds 600 --seed 11 --bot --bot-shop "
      "--bot-battle 700 --data-dir '" +
          data.string() + "' --report '" + recorded.string() + "' --record-replay '" +
          file.string() + "'",
      errors);
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string report = ReadWholeFile(recorded);
  ASSERT_NE(report.find("\"page\": \"Stinger\""), std::string::npos) << "the bot bought nothing";
  EXPECT_LT(fs::file_size(file), 256u * 1024u) << "a ten-minute battle's replay is too big";
  // The battle ended with the run: the data folder keeps the same replay.
  EXPECT_EQ(ReadWholeFile(data / "lastBattle.replay"), ReadWholeFile(file));
  const std::string save = ReadWholeFile(data / "gameData.xml");

  run = RunGameProgram(
      CG_GAME_PROGRAM,
      "--headless --quiet --replay '" + file.string() + "' --report '" + replayed.string() + "'",
      errors, "XDG_DATA_HOME='" + home.string() + "'");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(ReadWholeFile(replayed), cg_test::ReportOfReplay(report, "battle.replay"));
  // The replay bought again on a copy: neither the recording's data folder nor the player's
  // own changed.
  EXPECT_EQ(ReadWholeFile(data / "gameData.xml"), save);
  EXPECT_FALSE(fs::exists(home / "capitalguard" / "gameData.xml"));
  EXPECT_FALSE(fs::exists(home / "capitalguard" / "lastBattle.replay"));

  // A cut-off file is refused before anything runs, with the reason.
  const std::string bytes = ReadWholeFile(file);
  const fs::path cut = folder.path() / "cut.replay";
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  run = RunGameProgram(CG_GAME_PROGRAM, "--headless --replay '" + cut.string() + "'", errors);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("cannot play the replay " + cut.string() + ": it is truncated"),
            std::string::npos)
      << run.errors;
#endif
}

}  // namespace
}  // namespace cg_scenario
