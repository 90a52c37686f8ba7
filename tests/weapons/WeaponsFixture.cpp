// WeaponsFixture.cpp -- builds the scene of the weapon tests.
#include "tests/weapons/WeaponsFixture.h"

#include <cmath>

#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/IglaControl.h"
#include "weapons/StingerControl.h"

namespace cg_test {

// Builds a scene with a target list and fills it on request with aircraft and missile templates.
// The constructor steps the world once, so the list's arrays exist before AddTarget writes into
// them. Tests then advance the world by frames or by seconds, both in steps of dt.
WeaponsFixture::WeaponsFixture() {
  Log::SetMuted(true);
  scene = &world.CreateActiveScene("WeaponsTest");
  enemyTargets = &scene->CreateObject(names::kEnemyTargets);
  inProgress = &enemyTargets->AddChild(names::kInProgress);
  list = &inProgress->AddComponent<CurrentAirCruftsState>();
  list->maxTargetNum = 64;
  world.Step(dt);  // the list sizes its arrays before its first frame
}

TrajectoryCreator& WeaponsFixture::AddTarget(const std::string& name, Vector3 position,
                                             Vector3 velocity, float size) {
  GameObject& aircraft = inProgress->AddChild(name);
  aircraft.transform().SetPosition(position);
  auto& path = aircraft.AddComponent<TrajectoryCreator>();
  path.curVelocity = velocity;
  path.HP = 100.0f;
  path.CurrentHP = 100.0f;
  // One index serves all three arrays, so object, flight path and size of an aircraft stay
  // together; the first target gets 0.
  int i = list->targetsNum++;
  list->targetArray[i] = &aircraft;
  list->trajectoryCreator[i] = &path;
  list->initialAngleThresholds[i] = size;
  return path;
}

GameObject& WeaponsFixture::MissileTemplate(const std::string& name, GameObject* parent) {
  GameObject& missile = parent ? parent->AddChild(name) : scene->CreateObject(name);
  missile.AddChild(names::kAimPoint);
  // The body is a child with the template's own name.
  missile.AddChild(name);
  missile.AddChild(names::kRocketFire).AddComponent<ParticleSystem>();
  missile.AddChild(names::kRocketTail).AddComponent<ParticleSystem>();
  missile.AddChild(names::kWFX_ExplosiveSmoke).AddComponent<ParticleSystem>();
  missile.AddChild(names::kLaunchSound);
  Behaviour* b = nullptr;
  // Names other than Igla get a StingerControl.
  if (name == names::kIgla)
    b = &missile.AddComponent<IglaControl>();
  else
    b = &missile.AddComponent<StingerControl>();
  // The field is set by name because the base pointer does not give access to the members of the
  // two missile classes.
  b->SetField("enemyTargetsParent", Ref<GameObject>(inProgress));
  b->Awake();  // the builder sets the scene values first, as a scene load does
  return missile;
}

void WeaponsFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i)
    world.Step(dt);
}

void WeaponsFixture::StepSeconds(double seconds) {
  // Rounds because the quotient can fall just below a whole number, and cutting it off would lose
  // a frame.
  Step(static_cast<int>(std::lround(seconds / dt)));
}

}  // namespace cg_test
