// bench_headless.cpp -- the seeded 600 s bot battle as a player starts it:
//   capitalguard --headless --scene MainScene --seconds 600 --seed 1 --bot --report FILE
// timed from start to exit (the bot and the report count), as a share of its game time. The
// bot goes back to the menu every 120 s of battle, so that run loads nine scenes; the
// "one_battle" cases add --bot-battle 700: one battle of the whole 600 s, one scene load.
//
// CG_BASE_PROGRAM names a second capitalguard (an older build) to run side by side; its report
// is compared with ours byte for byte. The data folder is made under $CG_BENCH_DIR (default
// /dev/shm when it exists), since every kill saves and a save syncs the disk twice.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifndef CG_GAME_PROGRAM
#define CG_GAME_PROGRAM "capitalguard"
#endif

namespace {

namespace fs = std::filesystem;

constexpr double kGameSeconds = 600.0;

std::string Folder() {
  const char* base = std::getenv("CG_BENCH_DIR");
  std::string root = base ? base : (fs::is_directory("/dev/shm") ? "/dev/shm" : ".");
  std::string templ = (fs::path(root) / "bench-headless-XXXXXX").string();
  if (!::mkdtemp(templ.data())) std::abort();
  return templ;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs one battle; the report's text in *report. Seconds of wall time.
double RunBattle(const std::string& program, const char* extra, std::string* report) {
  std::string folder = Folder();
  std::string reportPath = folder + "/report.json";
  std::string cmd = "'" + program +
                    "' --headless --quiet --scene MainScene --seconds 600 --seed 1 --bot " + extra +
                    " --data-dir '" + folder + "' --report '" + reportPath + "' >/dev/null 2>&1";
  auto t0 = std::chrono::steady_clock::now();
  int rc = std::system(cmd.c_str());
  auto t1 = std::chrono::steady_clock::now();
  *report = rc == 0 ? ReadAll(reportPath) : std::string();
  fs::remove_all(folder);
  return std::chrono::duration<double>(t1 - t0).count();
}

void BM_SeededBotBattle600s(benchmark::State& state, const char* which, const char* extra) {
  const char* base = std::getenv("CG_BASE_PROGRAM");
  std::string program = which[0] == 'b' ? (base ? base : "") : CG_GAME_PROGRAM;
  if (program.empty()) {
    state.SkipWithError("set CG_BASE_PROGRAM to the older capitalguard");
    return;
  }
  std::string report, other;
  double total = 0.0;
  for (auto _ : state) {
    double s = RunBattle(program, extra, &report);
    state.SetIterationTime(s);
    total += s;
  }
  if (report.empty()) {
    state.SkipWithError("the battle did not run to its report");
    return;
  }
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["share_of_game_time"] = mean / kGameSeconds;
  state.counters["times_real_time"] = kGameSeconds / mean;
  state.counters["us_per_frame"] = mean / (kGameSeconds * 60.0) * 1e6;
  if (base && which[0] == 'n') {
    RunBattle(base, extra, &other);
    state.counters["report_same_as_base"] = other == report ? 1.0 : 0.0;
  }
}
BENCHMARK_CAPTURE(BM_SeededBotBattle600s, base, "base", "")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SeededBotBattle600s, new, "new", "")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SeededBotBattle600s, one_battle_base, "base", "--bot-battle 700")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SeededBotBattle600s, one_battle_new, "new", "--bot-battle 700")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
