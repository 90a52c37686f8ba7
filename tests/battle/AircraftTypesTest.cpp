// AircraftTypesTest.cpp -- engine, fire and damage effects of the five types, and the rotors.
#include <gtest/gtest.h>

#include "battle/IL76Control.h"
#include "battle/KA52Control.h"
#include "battle/KA52DownRotor.h"
#include "battle/KA52UpRotor.h"
#include "battle/MI8Control.h"
#include "battle/MI8MainRotorControl.h"
#include "battle/MI8SecRotorControl.h"
#include "battle/MIG31Control.h"
#include "battle/TU160Control.h"
#include "names/SceneNames.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"

namespace {

using namespace cg;

// A world with one bare aircraft, to which a test adds the named parts its control works on. The
// order of the members matters: scene is made from world, and aircraft from scene.
struct TypeFixture {
  World world;
  Scene& scene = world.CreateActiveScene("T");
  GameObject& aircraft = scene.CreateObject("Aircraft");

  // Walks a path such as "a/b" below the parent, reusing children that exist and adding those that
  // don't, so two effects under one engines node share that node. The last object gets a particle
  // system and is returned.
  GameObject& Effect(GameObject& parent, const std::string& path) {
    GameObject* at = &parent;
    std::size_t start = 0;
    while (true) {
      std::size_t slash = path.find('/', start);
      // On the last part slash is npos. The count is then far too large, and substr cuts it at the
      // end of the string.
      std::string name = path.substr(start, slash - start);
      GameObject* next = at->FindChild(name);
      at = next ? next : &at->AddChild(name);
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    if (!at->GetComponent<ParticleSystem>()) at->AddComponent<ParticleSystem>();
    // Starts switched off, so a later check that it is active proves the control switched it on.
    at->SetActive(false);
    return *at;
  }
};

template <class Control>
void CheckJet(const char* partsName, std::vector<std::string> engines) {
  TypeFixture f;
  GameObject& parts = f.aircraft.AddChild(partsName);
  GameObject& fire = f.Effect(parts, names::kFire);
  std::vector<GameObject*> flames;
  for (const auto& e : engines)
    flames.push_back(&f.Effect(parts, e));
  auto& control = f.aircraft.AddComponent<Control>();
  // One step with all parts in place before the control is first called.
  f.world.Step(0.02);

  control.EngineControl(true);
  for (GameObject* g : flames)
    EXPECT_TRUE(g->activeSelf()) << partsName;
  control.FireControl(true);
  EXPECT_TRUE(fire.activeSelf());
  // 120 is below the full 200, so each flame must turn black.
  control.HittedVisualisation(120.0f);
  for (GameObject* g : flames)
    EXPECT_EQ(g->GetComponent<ParticleSystem>()->startColor, Color(0, 0, 0, 1)) << partsName;
  control.HittedVisualisation(200.0f);  // the undamaged look comes back at exactly 200
  for (GameObject* g : flames)
    EXPECT_EQ(g->GetComponent<ParticleSystem>()->startColor, Color(1, 1, 1, 1)) << partsName;
  // Above 200 the flames are black again. Together with 120 and 200 this pins a test for equality,
  // not for a threshold.
  control.HittedVisualisation(250.0f);
  for (GameObject* g : flames)
    EXPECT_EQ(g->GetComponent<ParticleSystem>()->startColor, Color(0, 0, 0, 1)) << partsName;
  control.EngineControl(false);
  control.FireControl(false);
  for (GameObject* g : flames)
    EXPECT_FALSE(g->activeSelf());
  EXPECT_FALSE(fire.activeSelf());
}

TEST(AircraftTypes, JetsSwitchFlamesAndFireAndBlackenWhenDamaged) {
  CheckJet<IL76Control>("IL-76_Parts", {names::Path(names::kEngines, names::kRocketTail_old),
                                        names::Path(names::kEngines, names::kRocketTail_old_2)});
  CheckJet<TU160Control>("TU-160_Parts", {names::Path(names::kEngines, names::kRocketTail_old),
                                          names::Path(names::kEngines, names::kRocketTail_old_2)});
  // This type has one flame, the two before it have two each.
  CheckJet<MIG31Control>("MIG-31_Parts", {names::Path(names::kEngines, names::kRocketTail_old)});
}

TEST(AircraftTypes, Ka52RotorsCounterRotateOnPhysicsStepsAndSmokeWhenDamaged) {
  TypeFixture f;
  GameObject& parts = f.aircraft.AddChild("KA-52_Parts");
  f.Effect(parts, names::kFire);
  GameObject& smoke = f.Effect(parts, names::kHittedSmoke);
  GameObject& rotors = parts.AddChild(names::kRotors);
  auto& up = rotors.AddChild(names::kRotUpCenter).AddComponent<KA52UpRotor>();
  auto& down = rotors.AddChild(names::kRotDownCenter).AddComponent<KA52DownRotor>();
  auto& control = f.aircraft.AddComponent<KA52Control>();
  f.world.Step(0.02);
  control.EngineControl(true);
  // Each physics step turns the rotors by 20 degrees, so 18 steps make exactly 360. The angle is
  // left at the full turn and not yet wrapped, and the two rotors differ in sign.
  for (int i = 0; i < 18; ++i)
    f.world.Step(0.02);  // 18 physics steps
  EXPECT_FLOAT_EQ(up.RotYY, -360.0f);
  EXPECT_FLOAT_EQ(down.RotYY, 360.0f);
  f.world.Step(0.02);  // wraps to 0, then steps on
  EXPECT_FLOAT_EQ(up.RotYY, -20.0f);

  // Paused: no physics steps, so the rotors hold still.
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 10; ++i)
    f.world.Step(0.02);
  EXPECT_FLOAT_EQ(up.RotYY, -20.0f);
  // The time scale is static and would carry over into later tests, so it is put back to 1.
  Time::SetTimeScale(1.0f);

  control.EngineControl(false);
  // The angle is compared from one step after the switch-off, so the test leaves open whether that
  // step still turns the rotor.
  f.world.Step(0.02);
  const float stoppedAt = down.RotYY;
  f.world.Step(0.02);
  EXPECT_FLOAT_EQ(down.RotYY, stoppedAt);

  // The smoke shows at 150 and goes at the full 200.
  control.HittedVisualisation(150.0f);
  EXPECT_TRUE(smoke.activeSelf());
  control.HittedVisualisation(200.0f);
  EXPECT_FALSE(smoke.activeSelf());
}

TEST(AircraftTypes, Mi8RotorsSpinAt900DegreesPerSecondAndShowNoDamage) {
  TypeFixture f;
  GameObject& parts = f.aircraft.AddChild("Mi-8_Parts");
  GameObject& fire = f.Effect(parts, names::kFire);
  auto& main = parts.AddChild(names::kMainRotor).AddComponent<MI8MainRotorControl>();
  auto& tail = parts.AddChild(names::kSecRotor).AddComponent<MI8SecRotorControl>();
  auto& control = f.aircraft.AddComponent<MI8Control>();
  f.world.Step(0.01);
  control.EngineControl(true);
  // 900 degrees per second over 0.01 s gives 9 degrees. The step before the engine was switched on
  // added nothing.
  f.world.Step(0.01);
  EXPECT_FLOAT_EQ(main.RotYY, 9.0f);
  EXPECT_FLOAT_EQ(tail.RotZZ, 9.0f);
  EXPECT_FLOAT_EQ(main.RotXX, -1.3f);
  EXPECT_FLOAT_EQ(main.RotZZ, 2.0f);
  f.world.Step(0.01);
  // The rotation applied lags the angle by one step.
  EXPECT_NEAR(main.transform().localEulerAngles().y, 9.0f, 1e-3f);

  Time::SetTimeScale(0.0f);
  f.world.Step(0.01);
  // Two driven steps made 18, and the step at time scale 0 adds nothing.
  EXPECT_FLOAT_EQ(main.RotYY, 18.0f);
  Time::SetTimeScale(1.0f);

  // Even a value as low as 10 lights no fire on this type; FireControl does that.
  control.HittedVisualisation(10.0f);
  EXPECT_FALSE(fire.activeSelf());
  control.FireControl(true);
  EXPECT_TRUE(fire.activeSelf());
}

}  // namespace
