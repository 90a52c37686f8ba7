// BattleBot.h -- a player made of code, for --bot runs and scenario tests.
//
// It plays through the player's own input (Space held, mouse axes to turn the first-person view,
// the left mouse button to fire) and the UI click path for the briefing's close button and the
// HAWK, S-300 and radar buttons, which it presses when the save has that system bought and
// switched on and the button is ready. Nothing in the game depends on it.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"

namespace cg {

class GameActions;

class BattleBot final : public FrameListener {
 public:
  explicit BattleBot(World& world);
  ~BattleBot() override;
  BattleBot(const BattleBot&) = delete;
  BattleBot& operator=(const BattleBot&) = delete;

  // Decides the next frame's input once this frame's behaviours have run.
  void OnBeforeRender(World& world) override;

  int shotsFired() const { return shots_; }
  int systemPresses() const { return systemPresses_; }

  // Every button the bot presses goes through here: the click path a player's click takes.
  static bool PressButton(Scene& scene, const std::string& objectPath);

 private:
  struct SavedSystems {
    bool hawk = false, s300 = false, radar = false;  // bought and switched on
  };
  void Play(Scene& scene);
  void UseSystems(Scene& scene, GameActions& actions);
  void ReadSave(Scene& scene);
  bool TargetInBand(Scene& scene, const Ref<Component>& navigation, bool helicopters);
  GameObject* ChooseTarget(Scene& scene, Vector3 eye, float range);
  void Aim(GameObject& camera, GameObject& target, float dt);

  World& world_;
  ScriptedInput input_;
  Ref<GameObject> target_;
  bool fireHeld_ = false;
  int framesOnTarget_ = 0;
  int shots_ = 0;
  int systemPresses_ = 0;
  Scene* systemsScene_ = nullptr;  // the scene the fields below belong to
  int framesToSaveRead_ = 0;
  SavedSystems saved_;
  Ref<Component> hawkNavigation_;  // HAWKNavigationControl of the first launcher
  Ref<Component> s300Navigation_;  // S300NavigationControl of the first launcher
};

// Starts the bot on `world`, replacing a running one; it lives until StopBattleBot or exit.
void StartBattleBot(World& world);
void StopBattleBot();
// The running bot, or nullptr.
BattleBot* RunningBattleBot();

}  // namespace cg
