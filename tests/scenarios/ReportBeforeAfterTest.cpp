// ReportBeforeAfterTest.cpp -- the seeded three-minute bot battle, played by the game program
// as a player starts it, writes exactly the report recorded in golden/.
//
// golden/bot-battle-seed1-180s.json was recorded with
//   capitalguard --headless --scene MainScene --seconds 180 --seed 1 --bot --bot-battle 200
//                --report FILE
// The bot stays in the battle the whole time: a battle asks nothing of the network, while the
// menu's requests are answered by the wall clock, whose pace a seeded run cannot fix. A change
// that alters what the battle does shows here as a changed byte. A change meant to alter the
// game regenerates the file the same way and says so in its commit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/io/TempFolder.h"

namespace cg_scenario {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ReportBeforeAfter, SeededBotBattleReportIsByteForByteTheLandedOne) {
#ifndef CG_GAME_PROGRAM
  GTEST_SKIP() << "built without the game program";
#else
  const cg::TempFolder folder("cg-golden");
  const fs::path report = folder.path() / "report.json";
  const std::string cmd =
      std::string("'") + CG_GAME_PROGRAM +
      "' --headless --quiet --scene MainScene --seconds 180 --seed 1 --bot --bot-battle 200 "
      "--data-dir '" +
      folder.string() + "' --report '" + report.string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const std::string now = ReadAll(report);
  const std::string before =
      ReadAll(fs::path(CG_SOURCE_DIR) / "tests/scenarios/golden/bot-battle-seed1-180s.json");
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(now, before);
#endif
}

}  // namespace
}  // namespace cg_scenario
