// HAWKNavigationControl.cpp -- the HAWK's cycle, one step per frame.
#include "weapons/HAWKNavigationControl.h"

#include "battle/CurrentAirCruftsState.h"
#include "battle/TrajectoryCreator.h"
#include "names/SceneNames.h"
#include "platform/core/World.h"
#include "presentation/AudioStartPlaybackController.h"
#include "weapons/BatteryNavigationSteps.h"
#include "weapons/HAWKHorVertRotControl.h"
#include "weapons/HAWKSpawnDestroymissilesInCheckpoints.h"
#include "weapons/MissileMath.h"

namespace cg {

// Runs a launcher's firing cycle from the start request until the head is sent back to rest.
// Update opens the cycle with a fresh target list and hands each working frame to the shared
// battery step; when that step returns false, the head is told to return. CreatingTargetPosition
// aims at a given target: it predicts the meeting point, turns the head one step and fires one
// rail once the error is small enough. Two timers and curMissileLunched hold the turning and the
// launches back.
void HAWKNavigationControl::Init() {
  if (!currentAirCruftsState && enemyTargetsParent)
    currentAirCruftsState = enemyTargetsParent->GetComponent<CurrentAirCruftsState>();
  if (!spawnDestroymissilesInCheckpoints)
    spawnDestroymissilesInCheckpoints = GetComponent<HAWKSpawnDestroymissilesInCheckpoints>();
  if (!hAWKHorVertRotControl) hAWKHorVertRotControl = GetComponent<HAWKHorVertRotControl>();
  if (!audioStartPlaybackController)
    if (GameObject* sound = gameObject().FindChild(names::kRotationSound))
      audioStartPlaybackController = sound->GetComponent<AudioStartPlaybackController>();
}

void HAWKNavigationControl::Start() {
  Init();
}

void HAWKNavigationControl::InitWorkSiquancy() {
  UpdateEnemyList();
  // The request is consumed as the cycle opens, so one request does not open a second cycle later.
  startWork = false;
  isWorking = true;
}

void HAWKNavigationControl::UpdateEnemyList() {
  battery_navigation::RetakeTargets(*this);
}

void HAWKNavigationControl::Update() {
  if (Time::timeScale() == 0.0f) return;
  Init();
  HAWKSpawnDestroymissilesInCheckpoints* rails = spawnDestroymissilesInCheckpoints.get();
  if (startWork && !isWorking) {
    InitWorkSiquancy();
    if (AudioStartPlaybackController* sound = audioStartPlaybackController.get()) {
      sound->PlayRepeat = true;
      sound->PlayAudioSource();
    }
    // Until this runs out the head stays still, although the aim point is already being worked
    // out.
    firstMissileLunchWaiter.StartTimer(100);
  }
  if (!isWorking) return;

  if (battery_navigation::WorkStep(*this, rails)) return;
  if (HAWKHorVertRotControl* head = hAWKHorVertRotControl.get()) head->RotateToStartPosition();
}

void HAWKNavigationControl::CreatingTargetPosition(Ref<GameObject> targetObject) {
  GameObject* target = targetObject.get();
  TrajectoryCreator* path = currentTargetTrajectoryCreator.get();
  if (!target || !path) return;
  Vector3 position = target->transform().position();
  Vector3 vT = path->curVelocity;
  float tau = static_cast<float>(MissileMath::CalculateTimeToIntercept(
      position, transform().position(), vT, 0.0, maximumSpeed, acceleration,
      MissileMath::AccelerationModel::Constant));
  // A very short lead counts as none, and the head aims at the target's present position.
  if (tau < MissileMath::kShortestLeadTime) tau = 0.0f;
  Vector3 predicted = position + vT * tau;
  // The aim point moves only in steps of at least this many units, so the head settles.
  constexpr float kAimPointStep = 50.0f;
  // The comparison is with the last accepted point, so slow drift adds up: 30 units away keeps the
  // old point, 60 replaces it. The negated form also replaces a stored point that is not a number.
  if (!(Vector3::Distance(predicted, intersectionPointLast) < kAimPointStep))
    intersectionPointLast = predicted;

  if (curMissileLunched || !firstMissileLunchWaiter.IsTimeUpAlways() ||
      !afterMissileLunchWaiter.IsTimeUpAlways())
    return;
  HAWKHorVertRotControl* head = hAWKHorVertRotControl.get();
  HAWKSpawnDestroymissilesInCheckpoints* rails = spawnDestroymissilesInCheckpoints.get();
  if (!head || !rails) return;
  float error = head->RotateToTarget(intersectionPointLast, rotationSpeed);
  // The error dates from before this frame's step, so a launch waits for the frame after the head
  // has come close enough. A not-a-number error fails the test and does not fire.
  if (!(error <= aimFindedAngle)) return;
  // The count of empty rails picks the next one: none empty fires the left, one the centre, two
  // the right. This relies on partial reloads filling from the right.
  int empty = rails->LaunchedMissilesNum();
  rails->LunchMissile(empty == 0, empty == 1, empty > 1, targetObject);
  afterMissileLunchWaiter.StartTimer(250);
  UpdateEnemyList();
  curMissileLunched = true;
}

CG_REFLECT(HAWKNavigationControl, CG_FIELD(startWork), CG_FIELD(minDistance), CG_FIELD(maxDistance),
           CG_FIELD(rotationSpeed), CG_FIELD(aimFindedAngle), CG_FIELD(maxMissileNum),
           CG_FIELD(enemyTargetsParent), CG_FIELD(currentAirCruftsState), CG_FIELD(targetNames),
           CG_FIELD(maximumSpeed), CG_FIELD(acceleration), CG_FIELD(targetArray),
           CG_FIELD(trajectoryCreator), CG_FIELD(currentTarget),
           CG_FIELD(currentTargetTrajectoryCreator), CG_FIELD(audioStartPlaybackController),
           CG_FIELD(curMissileLunched), CG_FIELD(isWorking),
           CG_FIELD(spawnDestroymissilesInCheckpoints), CG_FIELD(hAWKHorVertRotControl),
           CG_FIELD(intersectionPointLast), CG_OP(InitWorkSiquancy), CG_OP(UpdateEnemyList),
           CG_OP(CreatingTargetPosition))

}  // namespace cg
