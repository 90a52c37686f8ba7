// AllTypes.cpp -- the one place that lists the folders' type lists.
#include "scenes/AllTypes.h"

#include "battle/BattleTypes.h"
#include "menus/MenusTypes.h"
#include "online/OnlineTypes.h"
#include "persistence/PersistenceTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "presentation/PresentationTypes.h"
#include "progress/ProgressTypes.h"
#include "weapons/WeaponsTypes.h"

namespace cg {

// Calls the folders' registration functions one after another, the four platform lists before the
// seven of the game. A component class gets registered here through its folder's list, so a new
// folder needs both its include and its call added.
void RegisterAllTypes() {
  RegisterAudioTypes();
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterPersistenceTypes();
  RegisterPresentationTypes();
  RegisterBattleTypes();
  RegisterWeaponsTypes();
  RegisterProgressTypes();
  RegisterOnlineTypes();
  RegisterMenusTypes();
}

}  // namespace cg
