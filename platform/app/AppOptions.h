// AppOptions.h -- the command line of `capitalguard`, parsed once at start-up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cg {

struct AppOptions {
  bool help = false;
  bool headless = false;
  std::optional<std::uint64_t> seed;
  double fixedDt = 1.0 / 60.0;         // headless frame time in seconds
  bool realtime = false;               // headless: pace the steps by the wall clock
  std::optional<std::int64_t> frames;  // headless: stop after this many frames
  std::optional<double> seconds;       // stop after this much game-loop time
  std::string dataDir;                 // empty: the platform's per-user data folder
  std::string scene;                   // empty: the start scene
  int windowWidth = 1280;
  int windowHeight = 720;
  bool windowSizeGiven = false;  // --window was given (a replay otherwise takes the recorded size)
  bool fullscreen = false;
  std::string screenshotPath;
  double screenshotAfter = 1.0;
  std::string recordAudioPath;  // empty: no recording of the mix
  bool bot = false;
  bool botShop = false;             // with bot: it also buys upgrades in the store
  std::string botName;              // the bot registers under this name (or logs in with botGameId)
  std::string botGameId;            // the Game ID the bot logs in with
  double botBattleSeconds = 120.0;  // seconds of battle before the bot goes back to the menu
  std::string reportPath;
  std::string recordReplayPath;  // empty: the run's replay goes only into lastBattle.replay
  std::string replayPath;        // set: the run plays this replay back
  std::string serverUrl;
  bool quiet = false;  // print only warnings and errors
};

// False (with a message for the user in *error) when an option is unknown or malformed.
bool ParseCommandLine(const std::vector<std::string>& args, AppOptions* options,
                      std::string* error);
bool ParseCommandLine(int argc, char** argv, AppOptions* options, std::string* error);
std::string CommandLineHelp();

}  // namespace cg
