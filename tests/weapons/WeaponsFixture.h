// WeaponsFixture.h -- a small battle scene for the weapon tests: a target list, aircraft that
// stand where a test puts them, and missile templates with their named children.
#pragma once

#include <string>

#include "battle/CurrentAirCruftsState.h"
#include "battle/TrajectoryCreator.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace cg_test {

using namespace cg;

struct WeaponsFixture {
  World world;
  Scene* scene = nullptr;
  GameObject* enemyTargets = nullptr;
  GameObject* inProgress = nullptr;
  CurrentAirCruftsState* list = nullptr;
  double dt = 0.02;

  WeaponsFixture();
  // An aircraft at `position` moving with `velocity` (only its flight-path velocity: tests move
  // it themselves when they need to), appended to the target list with its sphere `size`.
  TrajectoryCreator& AddTarget(const std::string& name, Vector3 position,
                               Vector3 velocity = Vector3::zero(), float size = 15.0f);
  // A missile template "Igla" or "Stinger" with AimPoint, body, flame, trail, explosion, sound.
  GameObject& MissileTemplate(const std::string& name, GameObject* parent = nullptr);
  void Step(int frames = 1);
  void StepSeconds(double seconds);
};

}  // namespace cg_test
