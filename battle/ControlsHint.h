// ControlsHint.h -- a new player's reminder of how to turn the view and fire.
//
// Nothing on screen says that the view turns only while Space is held, that a shot needs the
// lock (the aircraft held in the ring until the ring turns red), or that Space with the left
// button fires, so the first battle shows it for its first minute, until the player has turned
// and fired. With a touch screen it names the finger drag and the FIRE button instead.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace cg {

class FirstPersonCamera;
class GameActions;
class StartGameActions;

class ControlsHint : public Behaviour {
  CG_COMPONENT(ControlsHint)
 public:
  Ref<StartGameActions> startGameActions;    // on "GameMaster": when the battle starts, its level
  Ref<GameActions> gameActions;              // on "GameMaster": whether the player has fired
  Ref<FirstPersonCamera> firstPersonCamera;  // on "Player": whether the player has turned
  Ref<Text> hintLabel;                       // the child "Text"
  Ref<Image> hintBackground;                 // on this object: keeps the text readable on sky
  // A battle that starts at this level score is a player's first: later ones show nothing.
  int firstBattleLevelScore = 0;
  float showDuration = 60.0f;  // s of game time from the battle's start
  // Turning less than this (degrees) is a nudge, not a player who has found the look.
  float turnedDegrees = 5.0f;
  std::string mouseHint =
      "Hold SPACE and move the mouse to turn the view\nKeep the aircraft in the ring until it "
      "turns red\nSPACE + left mouse button fires";
  std::string touchHint =
      "Drag a finger to turn the view\nKeep the aircraft in the ring until it turns red\nTap "
      "FIRE to launch a missile";
  bool hintShown = false;

  void Start() override;
  void Update() override;

 private:
  void Show(bool on);
  void Hide();

  bool decided_ = false;  // the battle has started and the hint was shown or skipped
  bool done_ = false;
  float shownFor_ = 0.0f;
  float startYaw_ = 0.0f;
  float startPitch_ = 0.0f;
  bool turned_ = false;
  bool fired_ = false;
};

}  // namespace cg
