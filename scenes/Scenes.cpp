// Scenes.cpp -- the one place that lists the game's scenes.
#include "scenes/Scenes.h"

namespace cg {

void RegisterAllScenes() {
  RegisterDemoScene();
  RegisterMainScene();
  RegisterStartScene();
  RegisterStartMenuScene();
  RegisterStartMenuOnline();
}

}  // namespace cg
