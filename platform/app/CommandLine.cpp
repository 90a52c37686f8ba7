// CommandLine.cpp -- parsing and help text of the game's options.
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "platform/app/AppOptions.h"

namespace cg {

namespace {

// Turns the argument list into an AppOptions in one pass from left to right, then checks the rules
// that span several options. Number texts go through small helpers that accept a text only when it
// is consumed to its end, and the option branches add their own ranges. The first problem found
// ends the parse with a message in *error, so the options are complete only when the answer is
// true.
bool ParseInt(const std::string& s, std::int64_t* out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  // from_chars stops at the first character that does not fit, so "12x" yields 12 with p before
  // the "x" and is refused here. Empty text and values beyond 64 bits come back as an error in ec.
  return ec == std::errc() && p == s.data() + s.size();
}

bool ParseDouble(const std::string& s, double* out) {
  // stod throws when there is no number or it is out of range; the catch turns both into false. It
  // also accepts "inf" and "nan", which isfinite refuses.
  try {
    std::size_t used = 0;
    *out = std::stod(s, &used);
    return used == s.size() && std::isfinite(*out);
  } catch (...) {
    return false;
  }
}

bool ParseSize(const std::string& s, int* w, int* h) {
  std::size_t x = s.find('x');
  std::int64_t a = 0, b = 0;
  // The split is at the first "x": "1280x720" gives 1280 and 720, while "1280x720x2" leaves
  // "720x2", which ParseInt refuses.
  if (x == std::string::npos || !ParseInt(s.substr(0, x), &a) || !ParseInt(s.substr(x + 1), &b))
    return false;
  // Checked while still 64-bit, so the casts to int below cannot lose anything. The outputs stay
  // untouched on failure.
  if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
  *w = static_cast<int>(a);
  *h = static_cast<int>(b);
  return true;
}

}  // namespace

std::string CommandLineHelp() {
  // Nothing ties this text to the branches of ParseCommandLine or the defaults in AppOptions; a
  // change to either must be repeated here by hand.
  return R"(Usage: capitalguard [options]

Capital Guard: guard the capital against five types of enemy aircraft.

Options:
  --help               show this text and exit
  --headless           run without a window or sound device, at a fixed time step
  --seed N             seed the random generator (a seeded headless battle repeats exactly)
  --fixed-dt S         headless frame time in seconds (default 0.016667)
  --realtime           headless: step at real time, so network answers arrive as for a player
  --frames N           stop after N frames
  --seconds S          stop after S seconds of frame time
  --data-dir D         keep saves and settings in folder D instead of the per-user data folder
  --scene NAME         start in scene NAME (StartScene, StartMenu, MainScene, ...)
  --bot                let a bot play through the player's own input: menu, battle, menu
  --bot-shop           with --bot: the bot also buys the cheapest upgrade whenever it can
  --bot-name NAME      the bot registers on the game server as NAME, then waits in the menu
                       until its row shows in the leaderboard
  --bot-game-id ID     with --bot-name: the bot logs in with this Game ID instead
  --bot-battle S       seconds of battle before the bot returns to the menu (default 120)
  --report FILE        after the run, write a JSON report of the battle to FILE
  --record-replay FILE after the run, write its replay to FILE (seed, saves, input, answers)
  --replay FILE        play the replay FILE back, headless or in a window, on a copy of its saves
  --server URL         game server base URL (default http://127.0.0.1:5050)
  --window WxH         window size in pixels (default 1280x720)
  --fullscreen         start in full screen
  --screenshot FILE    write a PNG of the window to FILE and exit
  --after S            take the screenshot after S seconds of game time, in fixed steps (default 1)
  --record-audio FILE  write what the sound mixer plays to FILE (16-bit PCM WAV), headless too
  --quiet              log only warnings and errors
)";
}

// Values set in *o beforehand are dropped. An option given twice keeps its last value, and --help
// does not end the pass, so a bad option after it still fails.
bool ParseCommandLine(const std::vector<std::string>& args, AppOptions* o, std::string* error) {
  *o = AppOptions();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves i onto it, so the loop does not read it as an option. A
    // following text that starts with "--" counts as a missing value; a single dash passes, so
    // "--frames -5" gets as far as the range check.
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        *error = "Option " + a + " needs a value (see --help)";
        return false;
      }
      *out = args[++i];
      return true;
    };
    // The answer is false every time, so a branch can report and leave in one statement.
    auto bad = [&](const std::string& v, const char* what) {
      *error = "Option " + a + ": '" + v + "' is not " + what;
      return false;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o->help = true;
    } else if (a == "--headless") {
      o->headless = true;
    } else if (a == "--realtime") {
      o->realtime = true;
    } else if (a == "--bot") {
      o->bot = true;
    } else if (a == "--bot-shop") {
      o->botShop = true;
    } else if (a == "--fullscreen") {
      o->fullscreen = true;
    } else if (a == "--quiet") {
      o->quiet = true;
    } else if (a == "--seed") {
      if (!value(&v)) return false;
      std::int64_t n = 0;
      // The number is read as signed, which lets "-1" be refused instead of wrapping; the largest
      // seed is therefore 9223372036854775807.
      if (!ParseInt(v, &n) || n < 0) return bad(v, "a whole number of 0 or more");
      o->seed = static_cast<std::uint64_t>(n);
    } else if (a == "--fixed-dt") {
      if (!value(&v)) return false;
      double d = 0;
      // ParseDouble has already refused NaN, which would slip through both of these comparisons.
      if (!ParseDouble(v, &d) || d <= 0 || d > 1) return bad(v, "a time step in (0, 1] seconds");
      o->fixedDt = d;
    } else if (a == "--frames") {
      if (!value(&v)) return false;
      std::int64_t n = 0;
      if (!ParseInt(v, &n) || n < 0) return bad(v, "a whole number of 0 or more");
      o->frames = n;
    } else if (a == "--seconds" || a == "--after") {
      if (!value(&v)) return false;
      double d = 0;
      if (!ParseDouble(v, &d) || d < 0) return bad(v, "a number of seconds");
      if (a == "--seconds")
        o->seconds = d;
      else
        o->screenshotAfter = d;
    } else if (a == "--bot-name") {
      if (!value(&o->botName)) return false;
    } else if (a == "--bot-game-id") {
      if (!value(&o->botGameId)) return false;
    } else if (a == "--bot-battle") {
      if (!value(&v)) return false;
      double d = 0;
      if (!ParseDouble(v, &d) || d < 0) return bad(v, "a number of seconds");
      o->botBattleSeconds = d;
    } else if (a == "--data-dir") {
      if (!value(&o->dataDir)) return false;
    } else if (a == "--scene") {
      if (!value(&o->scene)) return false;
    } else if (a == "--report") {
      if (!value(&o->reportPath)) return false;
    } else if (a == "--server") {
      if (!value(&o->serverUrl)) return false;
      if (o->serverUrl.rfind("http://", 0) != 0 && o->serverUrl.rfind("https://", 0) != 0)
        return bad(o->serverUrl, "an http:// or https:// URL");
    } else if (a == "--record-replay") {
      if (!value(&o->recordReplayPath)) return false;
    } else if (a == "--replay") {
      if (!value(&o->replayPath)) return false;
    } else if (a == "--record-audio") {
      if (!value(&o->recordAudioPath)) return false;
    } else if (a == "--screenshot") {
      if (!value(&o->screenshotPath)) return false;
    } else if (a == "--window") {
      if (!value(&v)) return false;
      if (!ParseSize(v, &o->windowWidth, &o->windowHeight)) return bad(v, "a size like 1280x720");
      // Needed because a typed 1280x720 equals the default and could not be told from no option at
      // all.
      o->windowSizeGiven = true;
    } else {
      *error = "Unknown option " + a + " (see --help)";
      return false;
    }
  }
  // Checked after the loop so that --bot-shop may come before --bot.
  if (o->botShop && !o->bot) {
    *error = "Option --bot-shop needs --bot (see --help)";
    return false;
  }
  if (!o->replayPath.empty()) {
    // What made the recorded run comes from the replay; none of it may be given again.
    for (const std::string& a : args) {
      // The raw arguments are searched, not the options, because a field such as fixedDt holds a
      // default and cannot show whether it was given. An option's value cannot match by accident,
      // since value() refuses texts starting with "--".
      for (const char* taken : {"--seed", "--scene", "--data-dir", "--fixed-dt", "--frames",
                                "--seconds", "--bot", "--bot-shop", "--bot-name", "--bot-game-id",
                                "--bot-battle", "--server", "--record-replay"}) {
        if (a == taken) {
          *error = "Option " + a + " cannot be used with --replay: the replay holds the run";
          return false;
        }
      }
    }
  }
  return true;
}

bool ParseCommandLine(int argc, char** argv, AppOptions* options, std::string* error) {
  // Skips the program name in argv[0]; with argc 0 the range is empty instead of starting past its
  // end.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return ParseCommandLine(args, options, error);
}

}  // namespace cg
