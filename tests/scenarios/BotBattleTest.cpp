// BotBattleTest.cpp -- a seeded ten-minute battle from level score 0, played by the bot.
//
// The bot plays through the player's input only, so a kill here is the whole road: look, lock,
// fire, guidance, fuse, damage, fall, payment.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/BattleBot.h"
#include "battle/BattleStats.h"
#include "platform/app/AppOptions.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/io/DataFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneRegistry.h"
#include "scenes/Scenes.h"
#include "weapons/MissileStats.h"

namespace cg_test {
namespace {

using namespace cg;

// Stands in for the score keeper in a build that does not have it yet: it keeps the level
// score, which is all the waves need; the kills are counted by the battle report either way.
class ScoreKeeperStandIn : public Behaviour {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo& Type() const override { return StaticType(); }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<ScoreKeeperStandIn>(*this);
  }
  int LockLevelScore = 0;
  void AddAirCraftDestroy(std::string, int) {}
  void AddLockLevelScore(int score) { LockLevelScore = std::max(0, LockLevelScore + score); }
  void AddMoney(float) {}
  void ScoreCellsUnlocker(std::string, bool, int) {}
};
const TypeInfo& ScoreKeeperStandIn::StaticType() {
  using Self = ScoreKeeperStandIn;
  static const TypeInfo info(
      "SolveScoreAndSaving", nullptr,
      {CG_FIELD(LockLevelScore), CG_OP(AddAirCraftDestroy), CG_OP(AddLockLevelScore),
       CG_OP(AddMoney), CG_OP(ScoreCellsUnlocker)});
  return info;
}

// The level score at which each type joins the waves, with its code in the battle report.
struct TypeBand {
  const char* code;
  int unlockedAt;
};
constexpr TypeBand kBands[] = {
    {"MI-8", 0}, {"KA-52", 25}, {"MIG-31", 50}, {"IL-76", 100}, {"TU-160", 200}};

int LevelScoreOf(Scene& scene) {
  GameObject* master = scene.Find("GameMaster");
  Component* score = master ? master->GetComponent("SolveScoreAndSaving") : nullptr;
  std::optional<Value> v = score ? score->GetField("LockLevelScore") : std::nullopt;
  double d = 0;
  return v && reflect::ValueToNumber(*v, &d) ? static_cast<int>(d) : 0;
}

TEST(BotBattleTest, TenMinutesFromLevelZeroDestroyEveryUnlockedType) {
  RegisterMainScene();
  Log::SetPrintLevel(LogLevel::Warning);
  Log::SetMuted(true);

  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("cg-bot-battle-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  SetDataFolder(data.string());  // a fresh player: level score 0, nothing bought

  BattleStats::Instance().Reset();
  Random::Seed(20261223);
  World world;
  SceneManager scenes(world);
  ASSERT_TRUE(scenes.LoadSceneNow("MainScene"));
  GameObject* master = world.activeScene()->Find("GameMaster");
  ASSERT_NE(master, nullptr);
  if (!master->GetComponent("SolveScoreAndSaving"))
    master->AddComponent(std::make_unique<ScoreKeeperStandIn>());
  StartBattleBot(world);

  AppOptions options;
  options.fixedDt = 0.05;  // coarse on purpose: 12 000 frames keep the run short
  int bestLevel = 0;
  for (int minute = 0; minute < 10; ++minute) {
    options.seconds = 60.0;
    RunHeadless(options, world);
    ASSERT_NE(world.activeScene(), nullptr);
    bestLevel = std::max(bestLevel, LevelScoreOf(*world.activeScene()));
  }
  StopBattleBot();

  const BattleStats& stats = BattleStats::Instance();
  std::string report;
  for (const auto& [name, value] : stats.counters())
    report += name + "=" + std::to_string(value) + " ";
  RecordProperty("bestLevel", bestLevel);
  RecordProperty("missilesFired", MissileStats::fired());
  RecordProperty("missileHits", MissileStats::hits());
  SCOPED_TRACE("best level " + std::to_string(bestLevel) + ": " + report);
  EXPECT_GT(MissileStats::fired(), 20);
  EXPECT_GT(MissileStats::hits(), 10);
  EXPECT_GE(bestLevel, 25) << "the battle should at least reach the Ka-52";
  for (const TypeBand& band : kBands) {
    if (bestLevel < band.unlockedAt) continue;
    EXPECT_GT(stats.Get(std::string("aircraft.") + band.code + ".destroyed"), 0) << band.code;
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace cg_test
