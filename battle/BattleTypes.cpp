// BattleTypes.cpp -- the one list of this folder's component classes.
#include "battle/BattleTypes.h"

#include "battle/AirCraftSpawnControl.h"
#include "battle/BriefingController.h"
#include "battle/ButtonsActions.h"
#include "battle/ControlsHint.h"
#include "battle/CurrentAirCruftsState.h"
#include "battle/EnemyActions.h"
#include "battle/ExplosionSoundControl.h"
#include "battle/GameActions.h"
#include "battle/GameExit.h"
#include "battle/IL76Control.h"
#include "battle/KA52Control.h"
#include "battle/KA52DownRotor.h"
#include "battle/KA52UpRotor.h"
#include "battle/MI8Control.h"
#include "battle/MI8MainRotorControl.h"
#include "battle/MI8SecRotorControl.h"
#include "battle/MIG31Control.h"
#include "battle/ObjectParams.h"
#include "battle/SelectAndLaunchAircraft.h"
#include "battle/SpeedAndAccelerationCalculator.h"
#include "battle/StartGameActions.h"
#include "battle/TU160Control.h"
#include "battle/TrajectoryCreator.h"
#include "platform/core/Reflection.h"

namespace cg {

// Hands the component classes of this folder to the type registry in one call. The class list is a
// template argument list, so the set is fixed at compile time and the function keeps no state of
// its own.
void RegisterBattleTypes() {
  // A new component needs both its include above and an entry here; the two lists run in the same
  // order, which makes a gap easy to spot. BattleBot is absent because it is a frame listener, not
  // a component.
  TypeRegistry::AddAll<AirCraftSpawnControl, BriefingController, ButtonsActions, ControlsHint,
                       CurrentAirCruftsState, EnemyActions, ExplosionSoundControl, GameActions,
                       GameExit, IL76Control, KA52Control, KA52DownRotor, KA52UpRotor, MI8Control,
                       MI8MainRotorControl, MI8SecRotorControl, MIG31Control, ObjectParams,
                       SelectAndLaunchAircraft, SpeedAndAccelerationCalculator, StartGameActions,
                       TU160Control, TrajectoryCreator>();
}

}  // namespace cg
