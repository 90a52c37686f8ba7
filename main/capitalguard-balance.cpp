// capitalguard-balance.cpp -- the balancing bench: many seeded bot battles, in parallel on all
// cores, from the level scores and saves a designer names; their figures as CSV, plots and a page.
//
//   capitalguard-balance --battles 200 --minutes 10 --levels 0,50,200 --out balance/
//   capitalguard-balance ... --against ../other-build     (the same battles on another build)
//
// Each battle runs in a process of its own (the engine's services are process-wide), from the
// seeded battle scenario with the bot and its store shopper, and writes its rows into DIR/parts.
// The plots are drawn by scripts/balance_plots.py (matplotlib).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "battle/AircraftTypes.h"
#include "battle/BattleStats.h"
#include "bot/BattleBot.h"
#include "bot/StoreShopper.h"
#include "persistence/SaveLoadData.h"
#include "persistence/SavePatch.h"
#include "platform/app/AppOptions.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/render/ParticleSystem.h"
#include "progress/UpgradeLines.h"
#include "scenes/SeededBattle.h"
#include "weapons/MissileStats.h"

namespace {

namespace fs = std::filesystem;

// What a designer asks for.
struct BenchOptions {
  int battles = 20;  // per start level and save
  double minutes = 10.0;
  std::vector<int> levels{0};
  std::vector<std::string> saves{"fresh"};  // "fresh", or scripts/saves/NAME.json
  // Battle i of every level and save group gets firstSeed + i, so the groups share their seeds and
  // can be compared battle by battle.
  std::uint64_t firstSeed = 1;
  int jobs = 0;  // 0: every core
  bool shop = true;
  std::string against;  // another build folder
  bool plots = true;
  fs::path out;
};

// What tells one battle from another. Its three values open each row the battle writes, so rows in
// the different CSV files can be joined on them.
struct Battle {
  std::uint64_t seed = 0;
  int level = 0;
  std::string save;
};

// Returns 2, which main passes on as the exit code, apart from the 1 it gives for failed battles
// or plots. A null reason prints the usage text alone.
int Usage(const char* why) {
  if (why) std::fprintf(stderr, "capitalguard-balance: %s\n", why);
  std::fputs(
      "usage: capitalguard-balance --out DIR [--battles N] [--minutes M] [--levels 0,50,200]\n"
      "         [--saves fresh,batteries] [--first-seed S] [--jobs J] [--no-shop]\n"
      "         [--against OTHER_BUILD_DIR] [--no-plots]\n"
      "  N seeded bot battles of M minutes from each start level and save (seeds S, S+1, ...),\n"
      "  J at a time (default: every core); with --against the same battles on the other build,\n"
      "  both in every plot. DIR gets battles.csv, levels.csv, events.csv, prices.csv, the plots\n"
      "  and index.html.\n",
      stderr);
  return 2;
}

// Empty parts are dropped: "0,,50," gives 0 and 50, and an empty string gives an empty list, which
// ParseBench then refuses.
std::vector<std::string> SplitCommas(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, ',');)
    if (!part.empty()) out.push_back(part);
  return out;
}

// Overwrites the defaults in `o` option by option; a repeated option takes the later value.
// `error` must come in empty, since its being empty is what counts as success.
bool ParseBench(int argc, char** argv, BenchOptions* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument and moves `i` past it, so the loop does not read the value as an
    // option. At the end of the line it sets the error and returns an empty string.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        *error = a + " needs a value";
        return {};
      }
      return argv[++i];
    };
    // The number conversions throw on text that is no number and on values out of range; both end
    // up in the handler below.
    try {
      if (a == "--battles") {
        o->battles = std::stoi(value());
      } else if (a == "--minutes") {
        o->minutes = std::stod(value());
      } else if (a == "--levels") {
        o->levels.clear();
        for (const std::string& l : SplitCommas(value()))
          o->levels.push_back(std::stoi(l));
      } else if (a == "--saves") {
        o->saves = SplitCommas(value());
      } else if (a == "--first-seed") {
        o->firstSeed = std::stoull(value());
      } else if (a == "--jobs") {
        o->jobs = std::stoi(value());
      } else if (a == "--no-shop") {
        o->shop = false;
      } else if (a == "--no-plots") {
        o->plots = false;
      } else if (a == "--against") {
        o->against = value();
      } else if (a == "--out") {
        o->out = value();
      } else {
        *error = "unknown option " + a;
        return false;
      }
    } catch (const std::exception&) {
      // A numeric option without its value has already set "needs a value", and converting the
      // empty string then throws. The first message is kept because it is the more exact one.
      if (error->empty()) *error = a + ": not a number";
      return false;
    }
    // Catches a missing value for the text options, where nothing throws.
    if (!error->empty()) return false;
  }
  // These checks do not stop at the first failure, so with several the last message is the one
  // shown. Writing the minutes test as !(x > 0) also turns away NaN, which x <= 0 would let
  // through.
  if (o->out.empty()) *error = "--out DIR is needed";
  if (o->battles < 1 || !(o->minutes > 0) || o->levels.empty() || o->saves.empty())
    *error = "--battles, --minutes, --levels and --saves need values above 0";
  for (int l : o->levels)
    if (l < 0) *error = "a start level is 0 or more";
  return error->empty();
}

// The designed save of that name (scripts/saves/NAME.json); "fresh" is a new player's.
bool LoadSavePatch(const std::string& name, nlohmann::ordered_json* patch, std::string* error) {
  // Leaves the patch null, and RunBattle reads that as nothing to apply to the save.
  if (name == "fresh") return true;
  const fs::path file = fs::path(CG_SOURCE_DIR) / "scripts" / "saves" / (name + ".json");
  try {
    *patch = nlohmann::ordered_json::parse(cg::AtomicFile::Read(file.string()));
  } catch (const std::exception& e) {
    *error = "the save " + name + " (" + file.string() + "): " + e.what();
    return false;
  }
  // RunBattle writes the start level into the patch by key, which needs an object at the top. As
  // in ParseBench, the error string must be empty on entry.
  if (!patch->is_object()) *error = "the save " + name + " is not a JSON object";
  return error->empty();
}

// Samples the battle before every frame: the level score and money once a second, and every
// kill and escape with the level score it happened at.
class BattleSampler {
 public:
  // Keeps references to the battle, its description and both streams, so all of them must outlive
  // the sampler. The counters start at zero for each aircraft type, and the first sample reports
  // whatever the battle has counted by then.
  BattleSampler(cg::SeededBattle& battle, const Battle& b, std::ostream& levels,
                std::ostream& events)
      : battle_(battle), b_(b), levels_(levels), events_(events) {
    for (const cg::AircraftType& t : cg::kAircraftTypes) {
      killed_[std::string(t.code)] = 0;
      escaped_[std::string(t.code)] = 0;
    }
  }

  // Works by comparison: the battle's running totals are set against those seen at the last call,
  // and the difference becomes event rows. It must be called often, since events between two calls
  // all get the later call's time.
  void Sample() {
    // Before the first frame the score keeper has not yet taken the start level.
    if (battle_.world.time().frameCount == 0) return;
    const double t = battle_.world.time().time;
    const int level = battle_.LevelScore();
    maxLevel_ = std::max(maxLevel_, level);
    const cg::BattleStats& stats = cg::BattleStats::Instance();
    for (const cg::AircraftType& t2 : cg::kAircraftTypes) {
      const std::string code(t2.code);
      for (auto [counts, event] : {std::pair{&killed_, "kill"}, std::pair{&escaped_, "escape"}}) {
        const int now = stats.Get(cg::BattleStats::AircraftCounter(
            code, std::string(event) == "kill" ? "destroyed" : "escaped"));
        // `seen` refers to the map's entry, so the loop both writes the rows and brings the stored
        // total up to date. A total that went from 2 to 4 gives two rows, and the next call starts
        // from 4.
        for (int& seen = (*counts)[code]; seen < now; ++seen) {
          // Uses the level from the previous sample, not the current one, which may already
          // include what this kill added.
          events_ << Key() << "," << t << "," << code << "," << event << "," << lastLevel_ << "\n";
          if (std::string(event) == "kill" && firstKill_ < 0) firstKill_ = t;
        }
      }
    }
    // A loop, not an if, so a long frame leaves no gaps. With second 1 due next and the time now
    // 3.2, it writes rows for 1, 2 and 3 with the same level and money, and 4 is due next.
    while (nextSecond_ <= t) {
      levels_ << Key() << "," << nextSecond_ << "," << level << "," << stats.moneyEarned() << "\n";
      ++nextSecond_;
    }
    // Has to come after the event rows, which still need the older value.
    lastLevel_ = level;
  }

  // The first three columns of the battles, levels and events files; a change here needs the same
  // change in all three headers.
  std::string Key() const {
    return std::to_string(b_.seed) + "," + std::to_string(b_.level) + "," + b_.save;
  }
  int maxLevel() const { return maxLevel_; }
  double firstKill() const { return firstKill_; }
  int killed(std::string_view code) { return killed_[std::string(code)]; }
  int escaped(std::string_view code) { return escaped_[std::string(code)]; }

 private:
  cg::SeededBattle& battle_;
  const Battle& b_;
  std::ostream& levels_;
  std::ostream& events_;
  std::map<std::string, int> killed_, escaped_;
  int lastLevel_ = 0;
  int maxLevel_ = 0;
  // Negative until the first kill. RunBattle turns that into an empty CSV field, so a battle
  // without kills is not mistaken for one with a kill at second 0.
  double firstKill_ = -1.0;
  int nextSecond_ = 0;
};

// One battle, in the child process: its rows into parts/<index>.*.
int RunBattle(const BenchOptions& o, const Battle& b, const fs::path& parts, int index) {
  cg::Log::SetMuted(true);
  cg::ParticleSystem::SetDrawn(false);
  nlohmann::ordered_json patch;
  std::string error;
  // The message is dropped here and only the exit code reaches the parent. main has loaded each
  // save once before any battle starts, so a bad name is reported there.
  if (!LoadSavePatch(b.save, &patch, &error)) return 1;
  cg::SeededBattle battle(b.seed, b.level);
  if (!battle.scene) return 1;
  // Null for the "fresh" save, which keeps the scenario's own data.
  if (!patch.is_null()) {
    auto* saves =
        battle.scene->Find("GameSetttings/GameSaveLoad")->GetComponent<cg::SaveLoadData>();
    // The start level is the bench's, whatever the designed save says.
    patch["playerData"]["StartLockLevelScore"] = b.level;
    if (!cg::PatchSave(*saves, patch, &error)) return 1;
  }
  const double seconds = o.minutes * 60.0;
  // The bot is given 60 seconds more than the run: a 10-minute battle passes 660 here and 600 to
  // the runner.
  cg::StartBattleBot(battle.world, seconds + 60.0);
  // Started after the bot, because the shopper's presses go through the running bot.
  if (o.shop) cg::StartStoreShopper(battle.world);

  // Rows are collected in memory and written once the battle is over, so a battle that dies midway
  // leaves no half-filled parts.
  std::ostringstream levels, events;
  BattleSampler sampler(battle, b, levels, events);
  cg::AppOptions run;
  run.seconds = seconds;
  cg::RunHeadless(run, battle.world, [&](cg::World&) { sampler.Sample(); });
  // The callback samples before a frame, so what the last frame changed is only picked up by this
  // extra call.
  sampler.Sample();
  cg::StopStoreShopper();
  cg::StopBattleBot();

  const cg::BattleStats& stats = cg::BattleStats::Instance();
  std::ostringstream row;
  // The order of these fields has to match BattlesHeader; nothing checks the two against each
  // other.
  row << sampler.Key() << "," << o.minutes;
  for (const cg::AircraftType& t : cg::kAircraftTypes)
    row << "," << sampler.killed(t.code) << "," << sampler.escaped(t.code);
  row << "," << sampler.maxLevel() << "," << battle.LevelScore() << "," << stats.moneyEarned()
      << "," << stats.purchases().size() << ",";
  // The whole list is one CSV field, so purchases are separated by spaces, each as
  // page/line@level.
  for (std::size_t i = 0; i < stats.purchases().size(); ++i) {
    const cg::StorePurchase& p = stats.purchases()[i];
    row << (i ? " " : "") << p.page << "/" << p.line << "@" << p.level;
  }
  row << ",";
  // The commas around it are written either way, so leaving the number out does not shift the
  // columns after it.
  if (sampler.firstKill() >= 0) row << sampler.firstKill();
  row << "," << cg::MissileStats::fired() << "," << cg::MissileStats::hits() << "\n";

  const std::string stem = (parts / std::to_string(index)).string();
  cg::AtomicFile::Write(stem + ".levels", levels.str());
  cg::AtomicFile::Write(stem + ".events", events.str());
  cg::AtomicFile::Write(stem + ".battle", row.str());  // last: it marks the battle done
  return 0;
}

// Minutes and seconds, rounded to the nearest second: 125.4 gives 2:05. There is no hour part, so
// 3725 gives 62:05. Negative input counts as 0.
std::string Clock(double seconds) {
  const long s = std::lround(std::max(0.0, seconds));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
  return buf;
}

// Redraws one line in place; the trailing spaces cover what a longer earlier text left behind. The
// time left assumes the average pace so far: 50 of 200 battles in 100 s gives 2 s each, 5:00 to go
// and 7 of the 30 marks filled.
void Progress(std::size_t done, std::size_t all, double elapsed) {
  constexpr int kWidth = 30;
  const int filled = static_cast<int>(kWidth * done / std::max<std::size_t>(all, 1));
  const double left =
      done ? elapsed / static_cast<double>(done) * static_cast<double>(all - done) : 0;
  std::fprintf(stderr, "\r[%s%s] %zu of %zu battles, %s left   ", std::string(filled, '#').c_str(),
               std::string(kWidth - filled, '.').c_str(), done, all,
               done ? Clock(left).c_str() : "?");
  std::fflush(stderr);
}

// Runs every battle, `jobs` processes at a time. False when one failed.
bool RunAll(const BenchOptions& o, const std::vector<Battle>& battles, const fs::path& parts) {
  const auto start = std::chrono::steady_clock::now();
  // hardware_concurrency may return 0 when the count is unknown; without the floor of 1 no battle
  // would start.
  const int jobs = o.jobs > 0 ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
  std::size_t next = 0, done = 0;
  int running = 0;
  bool ok = true;
  Progress(0, battles.size(), 0);
  while (done < battles.size()) {
    while (running < jobs && next < battles.size()) {
      // A forked child gets a copy of unwritten stdio output and could write it a second time, so
      // the buffers are emptied first.
      std::fflush(nullptr);
      const pid_t pid = fork();
      // The child must end here: going on would have it run this loop and fork battles of its own.
      // _exit also skips the exit handlers and static destructors copied from the parent. `next`
      // is still this battle's index, which names its parts.
      if (pid == 0) _exit(RunBattle(o, battles[next], parts, static_cast<int>(next)));
      if (pid < 0) {
        std::perror("capitalguard-balance: fork");
        return false;
      }
      ++next;
      ++running;
    }
    int status = 0;
    // Waits for whichever child ends first, which frees one slot for the outer loop to fill.
    if (wait(&status) < 0) break;
    --running;
    ++done;
    // A child killed by a signal counts as failed, like one with a nonzero exit code. The
    // remaining battles still run.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Progress(done, battles.size(), elapsed);
  }
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "\n%zu battles of %g minutes in %.1f s on %d processes\n", battles.size(),
               o.minutes, elapsed, jobs);
  return ok;
}

// The parts' rows, in battle order, under one header.
void Gather(const fs::path& parts, std::size_t count, const char* suffix, const std::string& header,
            const fs::path& to) {
  std::string all = header + "\n";
  // Goes by index, not by finishing order, so the rows come out in the same order however many
  // jobs ran.
  for (std::size_t i = 0; i < count; ++i) {
    const fs::path part = parts / (std::to_string(i) + suffix);
    // A battle that failed before writing has no part and is passed over, so the file can hold
    // fewer battles than were asked for.
    if (fs::exists(part)) all += cg::AtomicFile::Read(part.string());
  }
  cg::AtomicFile::Write(to.string(), all);
}

// The store's price of each step of every graded line, and of every switch line, as the
// pages compute them: the curves a battle's money is set against.
void WritePrices(const fs::path& to) {
  namespace ul = cg::upgrade_lines;
  struct Graded {
    const char* page;
    const cg::GradedLineDesign& design;
  };
  const Graded graded[] = {{"MANPAD", ul::kManpadDistance},  {"MANPAD", ul::kManpadAiming},
                           {"MANPAD", ul::kManpadReloading}, {"HAWK", ul::kHawkAiming},
                           {"HAWK", ul::kHawkReloading},     {"S300", ul::kS300Aiming},
                           {"S300", ul::kS300Reloading},     {"radar", ul::kRadarUpTime},
                           {"radar", ul::kRadarReloading}};
  std::ostringstream out;
  out << "page,line,level,price\n";
  // Levels 0 to 40 make 41 rows for each of the nine graded lines, 369 in all.
  for (const Graded& g : graded)
    for (std::int32_t level = 0; level <= 40; ++level)
      out << g.page << "," << g.design.line << "," << level << ","
          << cg::GradedLineAt(g.design, level).price << "\n";
  struct Switch {
    const char* page;
    const cg::SwitchLineDesign& design;
  };
  const Switch switches[] = {{"MANPAD", ul::kManpadDoubleMissiles}, {"HAWK", ul::kHawkBattery},
                             {"HAWK", ul::kHawkDoubleSystems},      {"S300", ul::kS300Battery},
                             {"S300", ul::kS300DoubleSystems},      {"radar", ul::kRadar},
                             {"radar", ul::kRadarMissileTracking}};
  // A switch line has a single price, so the level column holds the word "switch". Readers of the
  // file must not expect a number there.
  for (const Switch& s : switches)
    out << s.page << "," << s.design.line << ",switch," << s.design.price << "\n";
  cg::AtomicFile::Write(to.string(), out.str());
}

// Built from the same aircraft table, in the same order, as RunBattle's row, so a new type adds
// its two columns to both.
std::string BattlesHeader() {
  std::string h = "seed,startLevel,save,minutes";
  for (const cg::AircraftType& t : cg::kAircraftTypes)
    h += ",kills_" + std::string(t.code) + ",escapes_" + std::string(t.code);
  return h +
         ",levelReached,levelFinal,moneyEarned,purchases,purchaseList,firstKillSecond,"
         "missilesFired,missilesHit";
}

std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

}  // namespace

int main(int argc, char** argv) {
  BenchOptions o;
  std::string error;
  if (argc < 2) return Usage(nullptr);
  if (!ParseBench(argc, argv, &o, &error)) return Usage(error.c_str());
  // Tries each save before any process starts, so a misspelt name stops the bench at once and not
  // battle by battle.
  for (const std::string& save : o.saves) {
    nlohmann::ordered_json patch;
    if (!LoadSavePatch(save, &patch, &error)) return Usage(error.c_str());
  }
  // Seeds vary fastest, then saves, then levels. With levels 0 and 50, one save and 20 battles,
  // index 19 is level 0 with the last seed and index 20 is level 50 with the first. The index also
  // names the parts.
  std::vector<Battle> battles;
  for (int level : o.levels)
    for (const std::string& save : o.saves)
      for (int i = 0; i < o.battles; ++i)
        battles.push_back(Battle{o.firstSeed + static_cast<std::uint64_t>(i), level, save});

  const fs::path parts = o.out / "parts";
  // Parts are found by index alone, so leftovers of an interrupted earlier run would be gathered
  // in place of a battle that failed this time.
  fs::remove_all(parts);
  fs::create_directories(parts);
  std::fprintf(stderr, "%zu battles of %g minutes from levels", battles.size(), o.minutes);
  for (int l : o.levels)
    std::fprintf(stderr, " %d", l);
  std::fprintf(stderr, "\n");
  // A failure does not stop the run here: the finished battles are still gathered and plotted, and
  // `ok` only decides the exit code at the end.
  const bool ok = RunAll(o, battles, parts);
  Gather(parts, battles.size(), ".battle", BattlesHeader(), o.out / "battles.csv");
  Gather(parts, battles.size(), ".levels", "seed,startLevel,save,second,levelScore,moneyEarned",
         o.out / "levels.csv");
  Gather(parts, battles.size(), ".events", "seed,startLevel,save,second,type,event,levelScore",
         o.out / "events.csv");
  WritePrices(o.out / "prices.csv");
  fs::remove_all(parts);
  if (!ok) std::fputs("capitalguard-balance: some battles failed\n", stderr);

  // The other build runs the same battles into DIR/against, with its own designer values.
  std::string plotArgs = Quote(o.out.string());
  if (!o.against.empty()) {
    const fs::path other = fs::path(o.against) / "main" / "capitalguard-balance";
    std::string cmd = Quote(other.string());
    // Passes this run's own arguments on, so both builds get the same seeds, levels and saves.
    // --against and --out are dropped together with their values, and --no-plots is dropped
    // because it is added again below.
    for (int i = 1; i < argc; ++i) {
      const std::string a = argv[i];
      if (a == "--against" || a == "--out") {
        ++i;
        continue;
      }
      if (a != "--no-plots") cmd += " " + Quote(a);
    }
    // The other bench writes to its own folder inside DIR and leaves the plotting to this one,
    // which draws both sets together.
    cmd += " --out " + Quote((o.out / "against").string()) + " --no-plots";
    std::fprintf(stderr, "the same battles on %s\n", o.against.c_str());
    if (std::system(cmd.c_str()) != 0) {
      std::fprintf(stderr, "capitalguard-balance: the other build's bench failed (%s)\n",
                   cmd.c_str());
      // Ends before the plots, which would lack the other side; this build's CSV files are already
      // written.
      return 1;
    }
    plotArgs +=
        " --against " + Quote((o.out / "against").string()) + " --against-name " + Quote(o.against);
  }
  // With --no-plots the exit code still tells whether every battle succeeded.
  if (!o.plots) return ok ? 0 : 1;

  // Debian's matplotlib is for Debian's python3, which need not come first on PATH.
  const char* python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const std::string plot =
      std::string(python) + " " +
      Quote((fs::path(CG_SOURCE_DIR) / "scripts" / "balance_plots.py").string()) + " " + plotArgs;
  if (std::system(plot.c_str()) != 0) {
    std::fputs(
        "capitalguard-balance: the plots were not drawn (bash scripts/balance.sh installs "
        "matplotlib); the CSV files are there\n",
        stderr);
    return 1;
  }
  std::fprintf(stderr, "open %s\n", (o.out / "index.html").string().c_str());
  return ok ? 0 : 1;
}
