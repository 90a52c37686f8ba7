// BattleBot.h -- a player made of code, for --bot runs and scenario tests.
//
// It plays through the player's own input (Space held, mouse axes to turn the first-person view,
// the left mouse button to fire) and the UI click path for every button: in the menu it starts a
// battle (continue when offered, else new battle), closes the briefing, and after its battle time
// goes back to the menu through the pause panel. Nothing in the game depends on it.
#pragma once

#include <limits>
#include <string_view>

#include "battle/BotRegistration.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"

namespace cg {

class BattleBot final : public FrameListener {
 public:
  // `battleSeconds`: game seconds of each battle before it returns to the menu.
  explicit BattleBot(World& world, double battleSeconds = std::numeric_limits<double>::infinity());
  ~BattleBot() override;
  BattleBot(const BattleBot&) = delete;
  BattleBot& operator=(const BattleBot&) = delete;

  // Decides the next frame's input once this frame's behaviours have run.
  void OnBeforeRender(World& world) override;

  int shotsFired() const { return shots_; }
  int battlesStarted() const { return battlesStarted_; }

  // Every button the bot presses goes through here, as a player's click on it would.
  bool PressButton(Scene& scene, std::string_view objectPath);
  // Every text the bot enters goes through here: a click on the field, keys, Return.
  bool TypeText(Scene& scene, std::string_view objectPath, std::string_view text);

  // The name to register under (or log in with, with a Game ID) when the menu's registration
  // panel opens; with a name the bot also waits in the menu until its leaderboard row shows.
  void SetOnlineIdentity(std::string name, std::string gameId);
  const BotRegistration& registration() const { return registration_; }

 private:
  void Menu(Scene& scene);
  void LeaveBattle(Scene& scene);
  void Play(Scene& scene);
  GameObject* ChooseTarget(Scene& scene, Vector3 eye, float range);
  void Aim(GameObject& camera, GameObject& target, float dt);

  World& world_;
  double battleSeconds_;
  const Scene* scene_ = nullptr;  // the scene of the last frame: a new one resets the steps
  int sceneFrames_ = 0;
  bool menuChoiceMade_ = false;
  int battlesStarted_ = 0;
  ScriptedInput input_;
  Ref<GameObject> target_;
  bool fireHeld_ = false;
  int framesOnTarget_ = 0;
  int shots_ = 0;
  BotRegistration registration_{"", ""};
};

// Starts the bot on `world`, replacing a running one; it lives until StopBattleBot or exit.
void StartBattleBot(World& world, double battleSeconds = std::numeric_limits<double>::infinity());
void StopBattleBot();
// The running bot, or nullptr.
BattleBot* RunningBattleBot();

}  // namespace cg
