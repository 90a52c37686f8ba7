// BattleReport.cpp -- a frame listener that samples the level score once per second of game time.
#include "battle/BattleReport.h"

#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "battle/AircraftTypes.h"
#include "battle/BattleStats.h"
#include "battle/ScoreKeeperLink.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/io/AtomicFile.h"

namespace cg {

namespace {

// The level score on the battle's score keeper, or -1 when the scene has none.
int ReadLevelScore(const World& world) {
  Scene* scene = world.activeScene();
  GameObject* master = scene ? scene->Find("GameMaster") : nullptr;
  const Component* keeper = ScoreKeeperLink::Find(master);
  return keeper ? ScoreKeeperLink::Get().lockLevelScore(*keeper) : -1;
}

class ReportSampler final : public FrameListener {
 public:
  World* world = nullptr;
  std::string sceneName;
  std::vector<std::string> scenes;  // every scene entered, in order (a restart counts again)
  const Scene* lastScene = nullptr;
  std::vector<int> levelScores;  // entry k: the level score at the first frame at or after k s
  std::int64_t frames = 0;
  double gameSeconds = 0.0;    // over all scenes: each scene's clock starts again at 0
  double earlierScenes = 0.0;  // game seconds of the scenes before the active one
  double sceneSeconds = 0.0;   // of the active one, at the last frame
  std::string replayOf;        // the replay file this run plays, if any

  void Enter(const Scene* s) {
    if (!s || s == lastScene) return;
    if (lastScene) earlierScenes += sceneSeconds;
    lastScene = s;
    sceneSeconds = 0.0;
    scenes.push_back(s->name());
  }

  void OnBeforeRender(World& w) override {
    ++frames;
    Enter(w.activeScene());
    sceneSeconds = w.time().time;
    gameSeconds = earlierScenes + sceneSeconds;
    if (Scene* s = w.activeScene()) sceneName = s->name();
    while (static_cast<double>(levelScores.size()) <= gameSeconds)
      levelScores.push_back(ReadLevelScore(w));
  }
};

ReportSampler& Sampler() {
  static ReportSampler sampler;
  return sampler;
}

}  // namespace

void BeginBattleReport(World& world) {
  ReportSampler& s = Sampler();
  if (s.world && s.world == World::CurrentOrNull()) s.world->RemoveListener(&s);
  s = ReportSampler();
  s.world = &world;
  if (Scene* scene = world.activeScene()) s.sceneName = scene->name();
  s.Enter(world.activeScene());
  BattleStats::Instance().Reset();
  world.AddListener(&s);
}

void SetBattleReportReplayOf(std::string fileName) {
  Sampler().replayOf = std::move(fileName);
}

std::string BattleReportJson() {
  const ReportSampler& s = Sampler();
  const BattleStats& stats = BattleStats::Instance();
  nlohmann::ordered_json report;
  report["scene"] = s.sceneName;
  report["frames"] = s.frames;
  report["gameSeconds"] = s.gameSeconds;

  nlohmann::ordered_json aircraft = nlohmann::ordered_json::object();
  int launched = 0, destroyed = 0, escaped = 0;
  for (const AircraftType& type : kAircraftTypes) {
    std::string key(type.code);
    int l = stats.Get(BattleStats::AircraftCounter(key, "launched"));
    int d = stats.Get(BattleStats::AircraftCounter(key, "destroyed"));
    int e = stats.Get(BattleStats::AircraftCounter(key, "escaped"));
    aircraft[key] = {{"launched", l}, {"destroyed", d}, {"escaped", e}};
    launched += l;
    destroyed += d;
    escaped += e;
  }
  report["aircraft"] = aircraft;
  report["totals"] = {{"launched", launched}, {"destroyed", destroyed}, {"escaped", escaped}};

  nlohmann::ordered_json level;
  // -1 marks seconds outside a battle (the start scene, the menu): the final level score is
  // the last one a battle showed.
  int best = -1, last = -1;
  for (int v : s.levelScores) {
    best = std::max(best, v);
    if (v >= 0) last = v;
  }
  level["available"] = last >= 0;
  level["everySecond"] = s.levelScores;
  level["final"] = last;
  level["max"] = best;
  report["levelScore"] = level;

  nlohmann::ordered_json counters = nlohmann::ordered_json::object();
  for (const auto& [name, value] : stats.counters())
    counters[name] = value;
  report["counters"] = counters;
  report["logErrors"] = Log::Count(LogLevel::Error);
  nlohmann::ordered_json batteries = nlohmann::ordered_json::object();
  for (const char* battery : {"HAWK", "S300"}) {
    std::string prefix = std::string("batteries.") + battery + ".";
    batteries[battery] = {{"launched", stats.Get(prefix + "launched")},
                          {"hits", stats.Get(prefix + "hits")},
                          {"failures", stats.Get(prefix + "failures")}};
  }
  report["batteries"] = batteries;
  report["radar"] = {{"periods", stats.Get("radar.periods")},
                     {"framesShown", stats.Get("radar.framesShown")}};
  report["moneyEarned"] = stats.moneyEarned();
  nlohmann::ordered_json purchases = nlohmann::ordered_json::array();
  for (const StorePurchase& p : stats.purchases())
    purchases.push_back(
        {{"page", p.page}, {"line", p.line}, {"level", p.level}, {"price", p.price}});
  report["purchases"] = purchases;
  report["scenes"] = s.scenes;
  if (!s.replayOf.empty()) report["replayOf"] = s.replayOf;
  return report.dump(2) + "\n";
}

bool WriteBattleReport(const std::string& path) {
  try {
    AtomicFile::Write(path, BattleReportJson());
    return true;
  } catch (const std::system_error& e) {
    Log::Error(std::string("Cannot write the battle report: ") + e.what());
    return false;
  }
}

}  // namespace cg
