// MenusTypes.cpp -- the one list of this folder's component classes.
#include "menus/MenusTypes.h"

#include "menus/FPSControl.h"
#include "menus/GraphicWindowControl.h"
#include "menus/LoadingManager.h"
#include "menus/MenuFlyby.h"
#include "menus/SettingsButtsControl.h"
#include "menus/SettingsControl.h"
#include "menus/StartGame.h"
#include "menus/StartMenuButControk.h"
#include "menus/StartSceneControl.h"
#include "platform/core/Reflection.h"

namespace cg {

// Hands the nine component classes of the menus to TypeRegistry in a single call; a new menu
// component must be added to this template list, and its header included above, to be registered
// with them.
void RegisterMenusTypes() {
  TypeRegistry::AddAll<FPSControl, GraphicWindowControl, LoadingManager, MenuFlyby,
                       SettingsButtsControl, SettingsControl, StartGame, StartMenuButControk,
                       StartSceneControl>();
}

}  // namespace cg
