// MissileFlightSteps.h -- the steps every missile of the game flies by: parts and effects,
// take-off from a launch point, the frame's opening, turning at a limited rate towards an aim
// point, and the proximity fuse. The shoulder and battery missiles add their own guidance.
#pragma once

#include <cmath>

#include "battle/CurrentAirCruftsState.h"
#include "names/SceneNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/AudioStartPlaybackController.h"
#include "weapons/MissileMath.h"

namespace cg {

template <class M>
struct MissileFlightSteps {
  static void FindTargetList(M& m) {
    if (GameObject* parent = m.enemyTargetsParent.get())
      m.currentAirCruftsState = parent->GetComponent<CurrentAirCruftsState>();
  }

  // The children every missile template has; the explosion starts hidden.
  static void FindParts(M& m, const char* bodyName) {
    GameObject& self = m.gameObject();
    m.AimPointObj = self.FindChild(names::kAimPoint);
    m.Missile = self.FindChild(bodyName);
    m.Fire = self.FindChild(names::kRocketFire);
    m.Tail = self.FindChild(names::kRocketTail);
    m.Explosion = self.FindChild(names::kWFX_ExplosiveSmoke);
    if (m.Explosion) m.Explosion->SetActive(false);
    m.audioStartPlaybackController.reset();
    if (GameObject* sound = self.FindChild(names::kLaunchSound))
      m.audioStartPlaybackController = sound->GetComponent<AudioStartPlaybackController>();
    m.SetEngineParams(false, false);
  }

  // Effects restart when switched on, so a flame or burst replays on every copy.
  static void SetEffect(GameObject& effect, bool on) {
    effect.SetActive(on);
    if (!on) return;
    for (ParticleSystem* p : effect.GetComponentsInChildren<ParticleSystem>())
      p->Play();
  }

  static void SetEngineParams(M& m, bool engineFire, bool engineFireSmoke) {
    if (engineFire != m.EngineFireFlagCheck && m.Fire) SetEffect(*m.Fire, engineFire);
    if (engineFireSmoke != m.EngineFireSmokeFlagCheck && m.Tail)
      SetEffect(*m.Tail, engineFireSmoke);
    m.EngineFireFlagCheck = engineFire;
    m.EngineFireSmokeFlagCheck = engineFireSmoke;
  }

  static void ExplosionFunc(M& m, bool explosionFlag) {
    m.SetEngineParams(false, true);
    if (explosionFlag && m.Explosion) SetEffect(*m.Explosion, true);
    if (m.Missile) m.Missile->SetActive(false);
  }

  static void PlaceAtLaunchPoint(M& m) {
    if (GameObject* point = m.lunchPoint.get())
      m.transform().SetPositionAndRotation(point->transform().position(),
                                           point->transform().rotation());
  }

  // Launch without any bookkeeping on the target: effects, position, flags, sound, marker.
  static void TakeOff(M& m) {
    if (!m.currentAirCruftsState) FindTargetList(m);
    m.SetEngineParams(false, false);
    PlaceAtLaunchPoint(m);
    m.launchTime = Time::time();
    m.SetEngineParams(true, true);
    if (m.Missile) m.Missile->SetActive(true);
    if (m.Explosion) m.Explosion->SetActive(false);
    m.isLaunched = true;
    m.LaunchRocket = false;
    m.isEnded = false;
    m.targetReached = false;
    if (AudioStartPlaybackController* sound = m.audioStartPlaybackController.get())
      sound->PlayAudioSource();
    if (m.AimPointObj) m.AimPointObj->SetActive(m.AimPointOn);
  }

  // The frame's opening: launch on the start flag, removal after the end, and the flight time
  // when the missile is in flight (false otherwise).
  static bool FrameStart(M& m, float* t) {
    if (Time::timeScale() == 0.0f) return false;
    if (m.LaunchRocket && !m.isLaunched) m.LaunchRocketFunc();
    if (m.isEnded && Time::time() - m.startEndTime > m.destroyRocketAfterEndTime) {
      m.isEnded = false;
      m.scene().Destroy(&m.gameObject());
    }
    if (!m.isLaunched) return false;
    *t = Time::time() - m.launchTime;
    return true;
  }

  // This frame's speed and move along the nose. A missile started by a charge (`kChargedStart`:
  // its charge velocity in `initialSpeed`, a vector) speeds up from zero once its motor lights
  // after noSightTargetTime and keeps the charge's velocity on top; one lit on the rail speeds up
  // from its launch speed (`initialSpeed`, a number).
  template <bool kChargedStart>
  static void Accelerate(M& m, float t) {
    float speed;
    if constexpr (kChargedStart)
      speed = (t - m.noSightTargetTime) * m.acceleration;
    else
      speed = m.initialSpeed + m.acceleration * t;
    m.currentSpeed = speed > m.maximumSpeed ? m.maximumSpeed : speed;
    Vector3 velocity;
    if constexpr (kChargedStart)
      velocity = m.initialSpeed + Vector3(0.0f, 0.0f, m.currentSpeed);
    else
      velocity = Vector3(0.0f, 0.0f, m.currentSpeed);
    m.transform().Translate(velocity * Time::deltaTime(), Space::Self);
  }

  // Moves the marker to the aim point and turns the nose towards it by at most `degreesPerSecond`
  // this frame; a not-a-number aim point leaves both where they were.
  static void SteerTowards(M& m, Vector3 predicted, float degreesPerSecond) {
    Transform& own = m.transform();
    bool finite =
        std::isfinite(predicted.x) && std::isfinite(predicted.y) && std::isfinite(predicted.z);
    if (finite)
      if (GameObject* marker = m.AimPointObj.get(); marker && marker->activeInHierarchy())
        marker->transform().SetPosition(predicted);
    Vector3 d = MissileMath::DirectionTo(own.position(), predicted);
    if (finite && d.sqrMagnitude() > 0.0f) {
      Vector3 heading = Vector3::RotateTowards(
          own.forward(), d, degreesPerSecond * Time::deltaTime() * MissileMath::kRadPerDeg, 0.0f);
      own.SetRotation(Quaternion::LookRotation(heading, Vector3::up()));
    }
  }

  // Remembers what was homed on, after the move.
  static void KeepTarget(M& m, GameObject& target) {
    m.targetCurrentTransform = &target;
    m.targetDirection =
        MissileMath::DirectionTo(m.transform().position(), target.transform().position());
  }

  // True on the frame the missile bursts: the distance grows again after it came within the
  // burst distance. The damage then goes to `targetReachedTransform`.
  static bool FuseBursts(M& m) {
    GameObject* current = m.targetCurrentTransform.get();
    if (!current) return false;
    float dist = Vector3::Distance(m.transform().position(), current->transform().position());
    m.distanceToReachedTargetGlobal = dist;
    if (dist < m.explosionDistance) {
      m.targetReachedTransform = current;
      m.targetReached = true;
    } else if (!m.targetReached) {
      m.privDistanceToReachedTargetGlobal = dist;
      return false;
    }
    if (dist > m.privDistanceToReachedTargetGlobal) return true;
    m.privDistanceToReachedTargetGlobal = dist;
    return false;
  }

  // End of flight: the body goes, the smoke stays, removal follows after the delay.
  static void End(M& m, bool explosion) {
    m.ExplosionFunc(explosion);
    m.isEnded = true;
    m.startEndTime = Time::time();
    m.isLaunched = false;
  }
};

}  // namespace cg
