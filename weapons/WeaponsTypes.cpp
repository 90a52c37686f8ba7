// WeaponsTypes.cpp -- the one list of this folder's component classes.
#include "weapons/WeaponsTypes.h"

#include "platform/core/Reflection.h"
#include "weapons/AntiAirIndicatorsControl.h"
#include "weapons/FrameLODSelect.h"
#include "weapons/HAWKAllSystemsControl.h"
#include "weapons/HAWKHorVertRotControl.h"
#include "weapons/HAWKMissileControl.h"
#include "weapons/HAWKNavigationControl.h"
#include "weapons/HAWKSpawnDestroymissilesInCheckpoints.h"
#include "weapons/HAWKSystemControl.h"
#include "weapons/IglaControl.h"
#include "weapons/ImageLoadingIndicator.h"
#include "weapons/OffScreenTargetMarkers.h"
#include "weapons/RadarAllSystemsControl.h"
#include "weapons/RadarNavigationControl.h"
#include "weapons/RadarSystemControl.h"
#include "weapons/RocketLoadingIndicatorControl.h"
#include "weapons/RocketReloadingIndicatorsControl.h"
#include "weapons/RotatiomAroundY.h"
#include "weapons/S300AllSystemsControl.h"
#include "weapons/S300MissileControl.h"
#include "weapons/S300NavigationControl.h"
#include "weapons/S300SpawnDestroymissilesInCheckpoints.h"
#include "weapons/S300SystemControl.h"
#include "weapons/SelectAndLaunchRocket.h"
#include "weapons/SelectLauncherControl.h"
#include "weapons/SetTargetFrame.h"
#include "weapons/StingerControl.h"
#include "weapons/TargetFrameContloller.h"
#include "weapons/TargetIndicator.h"

namespace cg {

// Hands the folder's component classes to the type registry in a single call, as template
// arguments, so the set is fixed at compile time. Nothing in this file calls the function or
// registers at static initialization, so these classes reach the registry from here only once
// other code runs it.
void RegisterWeaponsTypes() {
  // Adding a component takes two edits: its header among the includes above and its class name
  // here. A name without a visible declaration stops the build, but a class left out of this list
  // compiles without complaint and is just not passed on. Both lists run alphabetically with the
  // same 28 entries, so a gap shows when they are compared side by side. Spellings such as
  // RotatiomAroundY must match the class declarations exactly.
  TypeRegistry::AddAll<AntiAirIndicatorsControl, FrameLODSelect, HAWKAllSystemsControl,
                       HAWKHorVertRotControl, HAWKMissileControl, HAWKNavigationControl,
                       HAWKSpawnDestroymissilesInCheckpoints, HAWKSystemControl, IglaControl,
                       ImageLoadingIndicator, OffScreenTargetMarkers, RadarAllSystemsControl,
                       RadarNavigationControl, RadarSystemControl, RocketLoadingIndicatorControl,
                       RocketReloadingIndicatorsControl, RotatiomAroundY, S300AllSystemsControl,
                       S300MissileControl, S300NavigationControl,
                       S300SpawnDestroymissilesInCheckpoints, S300SystemControl,
                       SelectAndLaunchRocket, SelectLauncherControl, SetTargetFrame, StingerControl,
                       TargetFrameContloller, TargetIndicator>();
}

}  // namespace cg
