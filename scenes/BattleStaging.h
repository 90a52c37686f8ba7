// BattleStaging.h -- brings a seeded battle to the moments the gallery stills and the frame
// budget show: the view on a near aircraft, a shot, a burst, a wreck, the capital behind.
//
// A director's hand, not a player's: it turns the view directly and shoots aircraft down by
// hits of a missile's damage. Buttons are clicked as a pointer clicks them.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "scenes/SeededBattle.h"

namespace cg {

class TrajectoryCreator;

class BattleStaging {
 public:
  explicit BattleStaging(SeededBattle& battle) : battle_(battle) {}

  // The nearest aircraft in the list that is flying (not hit), or falling/burning when
  // `wrecks` is set; nullptr when there is none. Its distance from the eye in *distance.
  TrajectoryCreator* Nearest(bool wrecks = false, float* distance = nullptr);
  // Turns the player's view onto the point (the look behaviour keeps it there).
  void Look(Vector3 point);
  void LookYawPitch(float yawDegrees, float pitchDegrees);
  // Runs the battle for `seconds`, keeping the view on the aircraft while it exists.
  void Follow(TrajectoryCreator& aircraft, double seconds);
  // Runs until an intact aircraft is within `range` of the eye (following the nearest), at
  // most `limit` seconds; the aircraft or nullptr.
  TrajectoryCreator* WaitForAircraftWithin(float range, double limit);
  // Hits the aircraft with missiles of 100 until it is destroyed.
  static void ShootDown(TrajectoryCreator& aircraft);
  // Clicks the screen button at `path` (under "ScreenArea"); false when there is none.
  bool Press(const std::string& path);
  // Follows the aircraft until a missile bursts (true) or `limit` seconds pass.
  bool FollowUntilBurst(TrajectoryCreator& aircraft, double limit);
  // Sets the graphics level (0 "Low" .. 3 "Ultra") as the settings window does, on a screen of
  // this size in pixels: the renderer's options, the render resolution and the far clip. False
  // when the battle has no settings control.
  bool ApplyGraphicLevel(int level, int screenWidth, int screenHeight);

  Vector3 Eye() const;
  SeededBattle& battle() { return battle_; }

 private:
  SeededBattle& battle_;
};

}  // namespace cg
