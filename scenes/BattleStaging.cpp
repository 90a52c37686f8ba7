// BattleStaging.cpp -- the director's moves over a seeded battle.
#include "scenes/BattleStaging.h"

#include <cmath>

#include "battle/CurrentAirCruftsState.h"
#include "battle/TrajectoryCreator.h"
#include "menus/SettingsControl.h"
#include "names/SceneNames.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "presentation/FirstPersonCamera.h"

namespace cg {

// Drives a seeded battle from code: it picks aircraft, turns the player's view, steps the world
// and triggers hits and clicks. Eye supplies the viewpoint for both Nearest and Look, and falls
// back to the origin when there is no camera. The timed loops alternate Look with fixed steps of
// 1/60 s, so their durations are battle time, not wall-clock time.
Vector3 BattleStaging::Eye() const {
  GameObject* eye = battle_.scene->Find(names::Path(names::kPlayer, names::kMainCamera));
  return eye ? eye->transform().position() : Vector3::zero();
}

TrajectoryCreator* BattleStaging::Nearest(bool wrecks, float* distance) {
  CurrentAirCruftsState& list = battle_.Aircraft();
  TrajectoryCreator* best = nullptr;
  // Also what *distance receives when nothing matches, so a caller must check the returned pointer
  // first.
  float bestD = 1e30f;
  const Vector3 eye = Eye();
  for (int i = 0; i < list.targetsNum; ++i) {
    TrajectoryCreator* t = list.trajectoryCreator[static_cast<std::size_t>(i)].get();
    // One comparison serves both searches: with `wrecks` false it drops aircraft already hit, with
    // true it drops the intact ones.
    if (!t || !t->secuencyIsPlaying || t->hitedFlag != wrecks) continue;
    const float d = Vector3::Distance(t->transform().position(), eye);
    if (d < bestD) best = t, bestD = d;
  }
  if (distance) *distance = bestD;
  return best;
}

void BattleStaging::LookYawPitch(float yaw, float pitch) {
  GameObject* player = battle_.scene->Find(names::kPlayer);
  if (!player) return;
  if (auto* look = player->GetComponent<FirstPersonCamera>()) {
    // Pitch counts upward as positive while the rotation about x counts downward, hence the minus.
    // The look behaviour's own angles are set along with the transform so that the two agree.
    look->verticalRotation = -pitch;
    look->horizontalRotation = yaw;
  }
  player->transform().localRotation = Quaternion::Euler(-pitch, yaw, 0.0f);
}

void BattleStaging::Look(Vector3 point) {
  const Vector3 d = point - Eye();
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  // Yaw is measured from +z towards +x. An offset of (10, 10, 0) gives flat = 10, yaw 90 and pitch
  // 45 degrees.
  LookYawPitch(std::atan2(d.x, d.z) * Mathf::Rad2Deg, std::atan2(d.y, flat) * Mathf::Rad2Deg);
}

void BattleStaging::Follow(TrajectoryCreator& aircraft, double seconds) {
  // A step may destroy the aircraft, so it is held by Ref; afterwards the battle runs on with the
  // view left where it was.
  Ref<TrajectoryCreator> keep(&aircraft);
  const auto frames = static_cast<long>(std::lround(seconds * 60.0));
  for (long i = 0; i < frames; ++i) {
    if (TrajectoryCreator* t = keep.get()) Look(t->transform().position());
    battle_.world.Step(1.0 / 60.0);
  }
}

// The nearest aircraft is chosen anew each frame, so the view may jump between aircraft. A limit
// of 2 s allows 120 tries.
TrajectoryCreator* BattleStaging::WaitForAircraftWithin(float range, double limit) {
  for (long i = 0; i < static_cast<long>(limit * 60.0); ++i) {
    float d = 0.0f;
    if (TrajectoryCreator* t = Nearest(false, &d)) {
      Look(t->transform().position());
      if (d < range) return t;
    }
    battle_.world.Step(1.0 / 60.0);
  }
  return nullptr;
}

void BattleStaging::ShootDown(TrajectoryCreator& aircraft) {
  // Ends only once SetDamage has set hitedFlag; no battle time passes between the hits.
  while (!aircraft.hitedFlag)
    aircraft.SetDamage(100.0f);
}

bool BattleStaging::Press(const std::string& path) {
  GameObject* o = battle_.scene->Find(names::Path(names::kScreenArea, path));
  Button* b = o ? o->GetComponent<Button>() : nullptr;
  // A button on a hidden panel counts as absent.
  if (!b || !o->activeInHierarchy()) return false;
  b->OnPointerClick();
  return true;
}

bool BattleStaging::FollowUntilBurst(TrajectoryCreator& aircraft, double limit) {
  Ref<TrajectoryCreator> keep(&aircraft);
  GameObject* flying = battle_.scene->Find(names::Path(names::kMissiles, names::kInProgress));
  for (long i = 0; i < static_cast<long>(limit * 60.0); ++i) {
    if (TrajectoryCreator* t = keep.get()) Look(t->transform().position());
    battle_.world.Step(1.0 / 60.0);
    if (!flying) continue;
    // A burst is recognised by a missile's smoke child becoming active, and any missile in flight
    // counts, whichever aircraft it was aimed at.
    for (const auto& m : flying->children())
      if (GameObject* burst = m->FindChild(names::kWFX_ExplosiveSmoke);
          burst && burst->activeSelf())
        return true;
  }
  return false;
}

bool BattleStaging::ApplyGraphicLevel(int level, int screenWidth, int screenHeight) {
  GameObject* settings = battle_.scene->Find("GameSetttings/SettingsControl");
  auto* control = settings ? settings->GetComponent<SettingsControl>() : nullptr;
  if (!control) return false;
  // The size is stored before GraphicQuality runs, so that the level is applied with it already in
  // place.
  control->screenWidth = screenWidth;
  control->screenHeight = screenHeight;
  control->GraphicQuality(level);
  return true;
}

}  // namespace cg
