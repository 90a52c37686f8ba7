// BotRegistration.h -- what the bot does with the menu's registration and login panel: it
// registers under its name (or logs in with its Game ID) through the forms, as a player types
// and clicks, and with a name of its own waits until its row shows in the world leaderboard.
//
// Without a name it registers under a generated one whenever the panel opens, so it is never
// stuck in the menu; a generated name that is taken is replaced by another.
#pragma once

#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "platform/core/Scene.h"

namespace cg {

class BotRegistration {
 public:
  using Press = std::function<bool(Scene&, std::string_view)>;
  using Type = std::function<bool(Scene&, std::string_view, std::string_view)>;

  BotRegistration(std::string name, std::string gameId);

  // One frame in the menu. True when the bot may go on (start a battle); false while it works
  // the panel or waits for its row.
  bool Ready(Scene& scene, const Press& press, const Type& type);
  const std::string& name() const { return name_; }
  bool rowSeen() const { return rowSeen_; }

 private:
  void Submit(Scene& scene, const Press& press, const Type& type);
  std::string GeneratedName();

  std::string name_;
  std::string gameId_;
  bool waitForRow_ = false;  // asked for by name: play only once the board shows the bot
  bool rowSeen_ = false;
  int panelFrames_ = 0;        // frames the panel has been open in a row
  int attempts_ = 0;           // forms sent in this run
  bool lastWasLogin_ = false;  // a failed login leaves the panel open without a warning
  bool waitLogged_ = false;
  std::mt19937_64 random_{std::random_device{}()};
};

}  // namespace cg
