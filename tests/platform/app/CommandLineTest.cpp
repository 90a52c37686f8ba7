// CommandLineTest.cpp -- options are parsed strictly and bad input gets a clear message.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/app/AppOptions.h"
#include "platform/app/HeadlessRunner.h"

namespace cg {
namespace {

TEST(CommandLine, ParsesEveryOption) {
  AppOptions o;
  std::string err;
  // The numeric values differ from one another, so an option stored in the wrong field would be
  // noticed. The window size arrives as one word, 800x600, and is split into two fields.
  ASSERT_TRUE(
      ParseCommandLine({"--headless", "--seed",   "7",         "--fixed-dt",   "0.05",
                        "--frames",   "10",       "--seconds", "2.5",          "--data-dir",
                        "/tmp/x",     "--scene",  "MainScene", "--bot",        "--report",
                        "r.json",     "--window", "800x600",   "--fullscreen", "--screenshot",
                        "s.png",      "--after",  "3",         "--bot-battle", "30"},
                       &o, &err))
      << err;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.fixedDt, 0.05);
  EXPECT_EQ(o.frames, 10);
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.scene, "MainScene");
  EXPECT_TRUE(o.bot);
  EXPECT_EQ(o.reportPath, "r.json");
  EXPECT_EQ(o.windowWidth, 800);
  EXPECT_EQ(o.windowHeight, 600);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.screenshotPath, "s.png");
  EXPECT_EQ(o.screenshotAfter, 3.0);
  EXPECT_EQ(o.botBattleSeconds, 30.0);
  // A freshly made AppOptions has 120 seconds here, so the 30 above really came from the command
  // line.
  EXPECT_EQ(AppOptions().botBattleSeconds, 120.0);
  // Not among the arguments of the first call, so it must still be off. The second call turns it
  // on.
  EXPECT_FALSE(o.realtime);

  ASSERT_TRUE(ParseCommandLine(
      {"--realtime", "--bot-name", "Ivan42", "--bot-game-id", "x9Yz1", "--sky", "night"}, &o, &err))
      << err;
  EXPECT_EQ(o.sky, "night");
  EXPECT_TRUE(o.realtime);
  EXPECT_EQ(o.botName, "Ivan42");
  EXPECT_EQ(o.botGameId, "x9Yz1");
}

TEST(CommandLine, RejectsBadInputWithAMessage) {
  // Pairs a command line with a fragment its message must contain, so that the user learns which
  // option was wrong or what was expected.
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--seed", "-1"}, "--seed"},
      {{"--seed"}, "needs a value"},
      {{"--fixed-dt", "0"}, "--fixed-dt"},
      {{"--fixed-dt", "nan"}, "--fixed-dt"},
      {{"--frames", "12abc"}, "--frames"},
      {{"--window", "10x10"}, "--window"},
      {{"--server", "ftp://x"}, "--server"},
      {{"--scene", "--headless"}, "needs a value"},
      {{"--what"}, "Unknown option"},
      {{"--bot-battle", "-5"}, "--bot-battle"},
      {{"--sky", "noon"}, "day, dusk or night"},
  };
  // The cases cover the ways input can fail: a missing value, another option where the value
  // should be, trailing letters as in 12abc, and values that can be read but are refused. One of
  // these is nan, which parses as a number but fails any range comparison.
  for (const Case& c : cases) {
    AppOptions o;
    std::string err;
    EXPECT_FALSE(ParseCommandLine(c.args, &o, &err)) << c.args[0];
    EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
  }
}

TEST(CommandLine, HelpDescribesEveryOptionOnce) {
  const std::string help = CommandLineHelp();
  for (const std::string opt :
       {"--help",         "--headless", "--seed",        "--fixed-dt",   "--realtime",
        "--frames",       "--seconds",  "--data-dir",    "--scene",      "--bot",
        "--bot-shop",     "--bot-name", "--bot-game-id", "--bot-battle", "--report",
        "--server",       "--window",   "--fullscreen",  "--screenshot", "--after",
        "--record-audio", "--quiet",    "--sky"}) {
    int lines = 0;  // lines of the option list that begin with this option
    // The newline and two spaces tie the match to the start of a list entry, so mentions inside
    // descriptions don't count. The space at the end keeps --bot from matching --bot-shop or
    // --bot-name.
    for (std::size_t at = help.find("\n  " + opt + " "); at != std::string::npos;
         at = help.find("\n  " + opt + " ", at + 1))
      ++lines;
    EXPECT_EQ(lines, 1) << opt;
  }
}

TEST(HeadlessRunner, StopsAtTheFrameOrSecondLimitAndAdvancesTheWallClock) {
  World world;
  world.CreateActiveScene("Empty");
  AppOptions o;
  o.fixedDt = 0.05;
  o.seconds = 1.0;
  HeadlessResult r = RunHeadless(o, world, [](World&) {});
  // One second in steps of 0.05 s makes 20 frames, and the world's own frame count has to agree.
  EXPECT_EQ(r.frames, 20);
  EXPECT_EQ(world.time().frameCount, 20);
  o.frames = 3;
  // Both limits are set now and the one reached first ends the run: 3 frames come well before 1
  // second. The world has already run 20 frames, so the limits count from the start of each run.
  EXPECT_EQ(RunHeadless(o, world).frames, 3);
}

TEST(HeadlessRunner, RealtimeStepsAtTheWallClocksPace) {
  World world;
  world.CreateActiveScene("Empty");
  AppOptions o;
  o.fixedDt = 0.05;
  o.seconds = 0.5;
  o.realtime = true;
  // The steady clock isn't moved by changes to the system time, so the measured span is real
  // elapsed time.
  const auto start = std::chrono::steady_clock::now();
  HeadlessResult r = RunHeadless(o, world);
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Half a second in steps of 0.05 s makes 10 frames. Pacing changes when the steps happen, not
  // how many there are. The elapsed time is checked only from below, so a slow machine can't fail
  // the test.
  EXPECT_EQ(r.frames, 10);
  // The last step is due at 0.45 s; a run as fast as it can takes a few milliseconds.
  EXPECT_GE(elapsed, 0.45);
}

}  // namespace
}  // namespace cg
