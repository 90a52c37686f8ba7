// BattleBot.h -- a player made of code, for --bot runs and scenario tests.
//
// It plays through the player's own input (Space held, mouse axes to turn the first-person view,
// the left mouse button to fire) and the UI click path for the briefing's close button. Nothing
// in the game depends on it.
#pragma once

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"

namespace cg {

class BattleBot final : public FrameListener {
 public:
  explicit BattleBot(World& world);
  ~BattleBot() override;
  BattleBot(const BattleBot&) = delete;
  BattleBot& operator=(const BattleBot&) = delete;

  // Decides the next frame's input once this frame's behaviours have run.
  void OnBeforeRender(World& world) override;

  int shotsFired() const { return shots_; }

  // Every button the bot presses goes through here, by the object's path, on the click path a
  // player's finger takes. True when the press reached an interactable button.
  bool PressButton(Scene& scene, std::string_view objectPath);

 private:
  void Play(Scene& scene);
  GameObject* ChooseTarget(Scene& scene, Vector3 eye, float range);
  void Aim(GameObject& camera, GameObject& target, float dt);

  World& world_;
  ScriptedInput input_;
  Ref<GameObject> target_;
  bool fireHeld_ = false;
  int framesOnTarget_ = 0;
  int shots_ = 0;
};

// Starts the bot on `world`, replacing a running one; it lives until StopBattleBot or exit.
void StartBattleBot(World& world);
void StopBattleBot();
// The running bot, or nullptr.
BattleBot* RunningBattleBot();

}  // namespace cg
