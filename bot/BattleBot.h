// BattleBot.h -- a player made of code, for --bot runs and scenario tests.
//
// It plays through the player's own input: Space held and the mouse axes to turn the
// first-person view, the left mouse button to fire, and for every button the pointer moved onto
// it, pressed, and released on the next frame, exactly as a player's click arrives. In the menu
// it starts a battle (continue when offered, else new battle); in the battle it closes the
// briefing, presses the HAWK, S-300 and radar buttons when the save has that system bought and
// switched on and the button is ready, and after its battle time goes back to the menu through
// the pause panel. Nothing in the game depends on it.
#pragma once

#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "bot/BotRegistration.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"

namespace cg {

class GameActions;
class HAWKNavigationControl;
class S300NavigationControl;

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
  int clicksMade() const { return clicks_; }
  int battlesStarted() const { return battlesStarted_; }
  int systemPresses() const { return systemPresses_; }

  // Every button the bot (and the store shopper) presses goes through here. Starts a player's
  // click on the centre of `button`'s rect: pointer there and the left button down in the next
  // frame, up in the one after. False when the button is not on screen or a click is still under
  // way; the bot plays nothing else until the click is done.
  bool PressButton(GameObject& button);
  // The same for the object at `objectPath` (Scene::Find); false when there is none.
  bool PressButton(Scene& scene, std::string_view objectPath);
  // Every text the bot enters goes through here: the field clicked, the text typed as keyboard
  // input, Return, one frame each after the steps queued before it. False when the field is not
  // on screen.
  bool TypeText(Scene& scene, std::string_view objectPath, std::string_view text);
  // A click queued behind the form's earlier steps (PressButton clicks at once).
  bool QueueClick(Scene& scene, std::string_view objectPath);

  // The name to register under (or log in with, with a Game ID) when the menu's registration
  // panel opens; with a name the bot also waits in the menu until its leaderboard row shows.
  void SetOnlineIdentity(std::string name, std::string gameId);
  const BotRegistration& registration() const { return registration_; }

 private:
  void Menu(Scene& scene);
  bool FormStepsRunning() const;
  void RunFormStep(Scene& scene);
  void LeaveBattle(Scene& scene);
  struct SavedSystems {
    bool hawk = false, s300 = false, radar = false;  // bought and switched on
  };
  void Play(Scene& scene);
  // Presses a ready system button the save has switched on; true when a click started.
  bool UseSystems(Scene& scene, GameActions& actions);
  void ReadSave(Scene& scene);
  template <class Navigation>
  bool TargetInBand(Scene& scene, const Ref<Navigation>& navigation, bool helicopters);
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
  bool spaceHeld_ = false;
  bool fireHeld_ = false;
  bool clickHeld_ = false;  // the left button is down on a widget; release it next frame
  int framesOnTarget_ = 0;
  int shots_ = 0;
  int clicks_ = 0;
  int systemPresses_ = 0;
  Scene* systemsScene_ = nullptr;  // the scene the fields below belong to
  int framesToSaveRead_ = 0;
  SavedSystems saved_;
  Ref<HAWKNavigationControl> hawkNavigation_;  // of the first launcher
  Ref<S300NavigationControl> s300Navigation_;  // of the first launcher
  BotRegistration registration_{"", ""};
  // The menu's forms, worked one step a frame (see RunFormStep).
  struct FormStep {
    std::string path;
    std::optional<std::string> text;  // set: a field to click and type into
  };
  std::deque<FormStep> formSteps_;
  std::optional<std::string> typeNext_;
  bool returnNext_ = false;
};

// Starts the bot on `world`, replacing a running one; it lives until StopBattleBot or exit.
void StartBattleBot(World& world, double battleSeconds = std::numeric_limits<double>::infinity());
void StopBattleBot();
// The running bot, or nullptr.
BattleBot* RunningBattleBot();

}  // namespace cg
