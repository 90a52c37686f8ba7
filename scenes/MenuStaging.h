// MenuStaging.h -- brings the menu scene to the moments the gallery's stills and the layout
// check show: a long-standing player's save, the server's answers in (the profile, a full
// leaderboard, the news), the registration panel with a warning.
//
// A director's hand, not a player's: it calls the panels' own operations as the server's
// answers would, without a server. Buttons are pressed as a pointer presses them.
#pragma once

#include <string>

#include "platform/core/Scene.h"

namespace cg {

class MenuStaging {
 public:
  explicit MenuStaging(Scene& scene) : scene_(scene) {}

  // Before the first frame: the save of a player with the longest name, a high best score, a
  // fortune in funds and the full render resolution.
  void SeedVeteran();
  // The profile filled from the save, ten leaderboard rows and the player's own eleventh, and
  // a news message of several lines.
  void ServerAnswered();
  // Opens the registration panel with a warning line, as a refused name does.
  void OpenRegistration();
  void CloseRegistration();
  // Clicks the menu button at `path` (StartMenuPaths); false when there is none on screen.
  bool Press(const std::string& path);

 private:
  Scene& scene_;
};

}  // namespace cg
