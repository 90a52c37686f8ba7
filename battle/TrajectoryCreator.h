// TrajectoryCreator.h -- one enemy aircraft's flight: checkpoint legs, damage, fall, removal.
#pragma once

#include <string>
#include <vector>

#include "battle/ScoreKeeper.h"
#include "battle/WeaponPorts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class CurrentAirCruftsState;
class SpeedAndAccelerationCalculator;
class SoundControl;
class ExplosionSoundControl;

class TrajectoryCreator : public Behaviour {
  CG_COMPONENT(TrajectoryCreator)
 public:
  // Called by name, with one argument each, on the type behaviour whose class
  // NameAircraftContro names, so any aircraft type can be plugged in.
  static constexpr const char* kEngineControl = "EngineControl";              // bool active
  static constexpr const char* kFireControl = "FireControl";                  // bool active
  static constexpr const char* kHittedVisualisation = "HittedVisualisation";  // float hit points

  Ref<GameObject> gameMaster;
  Ref<GameObject> AircraftConteiner;
  std::string NameAircraftContro;  // class name of the type behaviour, e.g. "MI8Control"
  Ref<GameObject> LaunchedAircraftsConteiner;
  int lvlPrice = 1;
  int lvlPenalty = 1;
  float HP = 100.0f;
  float CostInDollars = 10000.0f;
  float CurrentHP = 0.0f;
  Ref<CurrentAirCruftsState> currentAirCruftsState;
  Ref<ScoreKeeper> solveScore;  // SolveScoreAndSaving on gameMaster
  bool PlaySecuency = false;
  bool hitedFlag = false;
  bool canShowTargetingFrame = false;
  int aimingMissileNum = 0;
  int aiminType = 0;  // 1: a shoulder missile aims at it, 2: a battery does
  bool showeTrgetInFrame = false;
  std::vector<Ref<GameObject>> checkPoints;
  std::vector<float> speeds;               // units/s; entry k is the leg from checkpoint k to k+1
  float maxNoseVerticalTiltAngle = 30.0f;  // degrees
  float maxHeliSpeed = 70.0f;              // units/s at which the full pitch is reached
  int currentControlPoint = 0;
  float startTime = 0.0f;
  Vector3 startPos = Vector3::zero();
  Quaternion startRot = Quaternion::identity();
  float speed = 5.0f;
  float tiltSpeed = 2.0f;  // slerp factor per second
  float currentSpeed = 0.0f;
  bool secuencyIsPlaying = false;
  bool teleported = false;
  Ref<SpeedAndAccelerationCalculator> speedAndAccelerationCalculator;
  Vector3 curVelocity = Vector3::zero();
  Vector3 savedVelocity = Vector3::zero();
  bool inFreeFall = false;
  bool fallen = false;
  float fallenStartTime = 0.0f;
  float gravity = 9.8f;  // units/s^2
  Ref<Component> aircraftControlScript;
  const TypeInfo* aircraftControlScriptType = nullptr;
  Ref<SoundControl> soundControl;
  Ref<ExplosionSoundControl> explosionSoundControl;
  // SetTargetFrame of "ScreenArea/MainScreenParts/TargetFrames"
  Ref<TargetFrames> setTargetFrame;
  bool setTargetFrameExistFlag = false;

  void SetDamage(float damage);
  bool CheckTouchTerrain() const;
  void StopPlayback();

  void Start() override;
  void Update() override;

 private:
  void CallType(const char* op, const Value& arg);
  void AddLockLevelScore(int score);
  void Refused(const Component& target, const char* op);
  std::vector<std::string> refused_;
  void SetRotorMute(bool mute);
  void FlyStep();
  void FallStep();
  // The aircraft left the battle alive: the level score pays its penalty.
  void Escape();
};

}  // namespace cg
