// GameVersionControl.cpp -- the version label.
#include "online/GameVersionControl.h"

#include "platform/io/DeviceInfo.h"

namespace cg {

// Start reads the app version once and, if a label is assigned, shows it: "1.2" becomes "v1.2".
CG_REFLECT(GameVersionControl, CG_FIELD(gameVersion), CG_FIELD(gameVersionOnScreen))

void GameVersionControl::Start() {
  gameVersion = AppVersion();
  if (gameVersionOnScreen) gameVersionOnScreen->text = "v" + gameVersion;
}

}  // namespace cg
