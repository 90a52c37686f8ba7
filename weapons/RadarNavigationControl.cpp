// RadarNavigationControl.cpp -- switching highlighting on and off, walks over the aircraft.
#include "weapons/RadarNavigationControl.h"

#include "battle/BattleStats.h"
#include "battle/ObjectParams.h"
#include "battle/SelectAndLaunchAircraft.h"
#include "battle/TrajectoryCreator.h"
#include "names/SceneNames.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "presentation/AudioStartPlaybackController.h"
#include "weapons/RotatiomAroundY.h"

namespace cg {

// Runs one period of highlighting at a time. Setting startWork requests it; the next unpaused
// Update starts it, and a later Update ends it once the timer is up. Start and stop both set the
// launcher's flag, the frames of the aircraft in flight, the spinning part and the sound, so the
// two must stay mirror images. Init finds the scene objects and is repeated until both references
// are held.
void RadarNavigationControl::Init() {
  if (enemyInProgress && selectAndLaunchAircraft) return;
  if (GameObject* enemies = scene().Find(names::kEnemyTargets)) {
    if (!enemyInProgress) enemyInProgress = enemies->FindChild(names::kInProgress);
    if (!selectAndLaunchAircraft)
      selectAndLaunchAircraft = enemies->GetComponent<SelectAndLaunchAircraft>();
  }
}

void RadarNavigationControl::Start() {
  Init();
}

void RadarNavigationControl::Update() {
  // At time scale zero nothing starts or stops here; a period whose time runs out in a pause is
  // closed by the first Update after it.
  if (Time::timeScale() == 0.0f) return;
  // A request made during a period stays pending, since startWork is cleared only on a start: the
  // current period ends first, and the following Update begins the new one.
  if (startWork && !isWorking) {
    HighlighteTargets();
    startWork = false;
    isWorking = true;
  }
  // The timer is asked only while a period runs, so an idle radar does not stop itself again each
  // frame.
  if (!startWork && !isWorking) return;
  if (highlightingWaiter.IsTimeUpAlways()) StopHighlighteTargets();
}

// The aircraft in flight: direct children of "InProgress" with ObjectParams; their target
// object is the direct child named by ObjectWithSphereName.
template <class F>
void RadarNavigationControl::EachAircraft(F f) {
  Init();
  GameObject* inProgress = enemyInProgress.get();
  if (!inProgress) return;
  for (const auto& child : inProgress->children()) {
    auto* params = child->GetComponent<ObjectParams>();
    if (!params) continue;
    GameObject* target = child->FindChild(params->ObjectWithSphereName);
    // The parent check drops a match that is not directly under this aircraft.
    if (!target || target->parent() != child.get()) continue;
    if (auto* path = target->GetComponent<TrajectoryCreator>()) f(*path);
  }
}

void RadarNavigationControl::UpdateMissileTrakingPosibility(bool posibility) {
  // This reaches only aircraft flying at the time of the call; later ones need the launcher's own
  // flag.
  EachAircraft([&](TrajectoryCreator& path) { path.canShowTargetingFrame = posibility; });
}

void RadarNavigationControl::FrameSet(bool state) {
  EachAircraft([&](TrajectoryCreator& path) { path.showeTrgetInFrame = state; });
}

void RadarNavigationControl::HighlighteTargets() {
  Init();
  // Two steps cover all aircraft: the launcher's flag is for those launched during the period, and
  // FrameSet marks those already in the air.
  if (SelectAndLaunchAircraft* launcher = selectAndLaunchAircraft.get())
    launcher->aimToFrameAllTargets = true;
  FrameSet(true);
  if (RotatiomAroundY* spinner = rotatiomAroundY.get()) spinner->activate = true;
  highlightingWaiter.StartTimer(targetsHighlightingTime);
  if (AudioStartPlaybackController* sound = audioStartPlaybackController.get()) {
    sound->PlayRepeat = true;
    sound->PlayAudioSource();
  }
  BattleStats::Instance().Increment("radar.periods");
}

void RadarNavigationControl::StopHighlighteTargets() {
  Init();
  if (SelectAndLaunchAircraft* launcher = selectAndLaunchAircraft.get())
    launcher->aimToFrameAllTargets = false;
  FrameSet(false);
  if (RotatiomAroundY* spinner = rotatiomAroundY.get()) spinner->activate = false;
  // Clearing this lets a pending request start, and it is also what ends the working state when
  // the radar is locked in mid-period.
  isWorking = false;
  if (AudioStartPlaybackController* sound = audioStartPlaybackController.get()) {
    sound->PlayRepeat = false;
    sound->StopAudioSource();
  }
}

CG_REFLECT(RadarNavigationControl, CG_FIELD(startWork), CG_FIELD(targetsHighlightingTime),
           CG_FIELD(enemyInProgress), CG_FIELD(selectAndLaunchAircraft), CG_FIELD(isWorking),
           CG_FIELD(rotatiomAroundY), CG_FIELD(audioStartPlaybackController),
           CG_OP(HighlighteTargets), CG_OP(StopHighlighteTargets),
           CG_OP(UpdateMissileTrakingPosibility), CG_OP(FrameSet))

}  // namespace cg
