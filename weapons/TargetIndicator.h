// TargetIndicator.h -- the shoulder launcher's sight: rings, lock-progress arc and the lock itself.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"

namespace cg {

class CurrentAirCruftsState;
class VolumeDistanceControl;

class TargetIndicator : public Behaviour {
  CG_COMPONENT(TargetIndicator)
 public:
  float aimingTime = 1.0f;               // s for the progress to fill
  float maxTargetingDistance = 1000.0f;  // units
  Ref<GameObject> farDistanceIndicator;
  Ref<LineRenderer> ringRenderer;
  int numVertices = 36;
  float radius = 1.0f;
  float lineWidth = 0.05f;
  Ref<LineRenderer> ringRenderer_sec;
  int numVertices_sec = 18;
  float radius_sec = 0.1f;
  float lineWidth_sec = 0.005f;
  Ref<LineRenderer> loadingCircle;
  int numVertices_load = 36;
  float radius_load = 1.0f;
  float lineWidth_load = 0.05f;
  float curLoadingFraction = 0.0f;
  float startAimingTime = 0.0f;
  std::vector<Vector3> vertices_load;  // the arc's full circle, numVertices_load + 2 points
  Ref<GameObject> AimingSound;
  Ref<VolumeDistanceControl> volumeDistanceControlAimingSound;
  Ref<GameObject> AimedSound;
  Ref<VolumeDistanceControl> volumeDistanceControlAimedSound;
  Color ringMaterial = Color(1.0f, 1.0f, 1.0f, 0.8f);
  Color ringMaterialAimed = Color(1.0f, 0.15f, 0.1f, 1.0f);
  Ref<GameObject> enemyParentObject;
  Ref<CurrentAirCruftsState> currentAirCruftsState;
  float FieldOfViewThreshold = 60.0f;  // degrees; weights the size term of the cone
  float RingThreshold = 2.8f;          // degrees; base half-angle of the cone
  bool ParamsUpdate = false;
  Ref<GameObject> FrontSightTarget;
  // FIRE with nothing locked: a short buzz and the rings blinking in their own colour, so a
  // new player learns that a shot needs the lock.
  Ref<GameObject> NoLockSound;  // carries an AudioStartPlaybackController
  Color ringMaterialNoLock = Color(1.0f, 0.75f, 0.2f, 1.0f);
  float noLockFlashSeconds = 0.4f;  // real time: two blinks
  float noLockFlashStart = -1.0f;   // real time of the running flash's start; below 0: none

  void Awake() override;
  void Update() override;

  void Initialization();
  void LoadingRingFraction(float fraction);
  void Aiming();
  void StartAiming();
  void ShowNoLock();

 private:
  void TakeTargetList();
  void SetTone(const Ref<VolumeDistanceControl>& tone, bool on, float rate);
  void SetRingMaterial(Color material);
  void DrawNoLockFlash(bool locked);
};

}  // namespace cg
