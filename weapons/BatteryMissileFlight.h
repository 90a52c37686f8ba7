// BatteryMissileFlight.h -- the one flight design behind HAWKMissileControl and
// S300MissileControl: no seeker, a fixed turn rate, the battery's target only, and the count
// the battery put on the target taken back when the missile ends.
//
// A traits struct per missile names the differences: the vertical push phase, the speed law,
// the effective acceleration of the lead time, the body's name and the report's family.
// Included only by the two classes.
#pragma once

#include <string>
#include <type_traits>

#include "battle/TrajectoryCreator.h"
#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "weapons/MissileFlightSteps.h"
#include "weapons/MissileMath.h"
#include "weapons/MissileStats.h"

namespace cg {

// The S-300's missile is pushed up vertically by its charge (`initialSpeed`, a vector) until the
// motor lights, then speeds up from zero; the lead time takes its acceleration as growing with
// speed.
struct S300FlightTraits {
  static constexpr const char* kBodyName = names::kSA_10;
  static constexpr MissileStats::Family kFamily = MissileStats::Family::S300;
  static constexpr bool kVerticalPush = true;
  static constexpr MissileMath::AccelerationModel kAcceleration =
      MissileMath::AccelerationModel::ScalesWithSpeed;
};

// The HAWK's motor lights on the rail: it speeds up from its launch speed (`initialSpeed`, a
// number) at a constant rate.
struct HAWKFlightTraits {
  static constexpr const char* kBodyName = names::kHAWKMissile;
  static constexpr MissileStats::Family kFamily = MissileStats::Family::HAWK;
  static constexpr bool kVerticalPush = false;
  static constexpr MissileMath::AccelerationModel kAcceleration =
      MissileMath::AccelerationModel::Constant;
};

template <class M, class Traits>
class BatteryMissileFlight {
  using Steps = MissileFlightSteps<M>;
  static_assert(std::is_same_v<std::remove_cv_t<decltype(M::initialSpeed)>,
                               std::conditional_t<Traits::kVerticalPush, Vector3, float>>,
                "a pushed missile keeps its push velocity in initialSpeed");

 public:
  static constexpr const char* kBodyName = Traits::kBodyName;
  static constexpr MissileStats::Family kFamily = Traits::kFamily;

  static void Awake(M& m) {
    Steps::FindTargetList(m);
    Steps::FindParts(m, kBodyName);
  }

  // A rail missile waits on its spawn point with its engine off, its body shown (the template
  // keeps its body hidden so that it is never seen itself).
  static void SpawnRocket(M& m) {
    m.SetEngineParams(false, false);
    Steps::PlaceAtLaunchPoint(m);
    if (m.Missile) m.Missile->SetActive(true);
  }

  static void Launch(M& m) {
    Steps::TakeOff(m);
    MissileStats::CountLaunch(kFamily);
  }

  static void Update(M& m) {
    float t = 0.0f;
    if (!Steps::FrameStart(m, &t)) return;

    GameObject* target = nullptr;
    TrajectoryCreator* path = nullptr;
    if (t >= m.noSightTargetTime) {
      target = m.FrontSightTarget.get();
      path = target ? target->GetComponent<TrajectoryCreator>() : nullptr;
      if (!path) target = nullptr;
    }

    if (t >= m.timeToExplode || m.transform().position().y < 0.0f) {
      // Before its guidance starts the missile has not taken the target over, so the count
      // stays with the target.
      if (path) path->aimingMissileNum -= 1;
      Log::Error("Fail. " + FormatFloat(t) + " seconds left. Current speed - " +
                 FormatFloat(m.currentSpeed) + ".");
      Steps::End(m, false);
      MissileStats::CountEnd(MissileStats::Outcome::Lifetime, kFamily);
      return;
    }

    if (target)
      Guided(m, t, *target, *path);
    else
      Unguided(m, t);

    if (Steps::FuseBursts(m)) {
      if (GameObject* hit = m.targetReachedTransform.get())
        if (auto* c = hit->GetComponent<TrajectoryCreator>()) {
          c->SetDamage(m.rocketDamage);
          c->aimingMissileNum -= 1;
        }
      Steps::End(m, true);
      MissileStats::CountEnd(MissileStats::Outcome::Hit, kFamily);
    }
  }

 private:
  static void Guided(M& m, float t, GameObject& target, TrajectoryCreator& path) {
    Transform& own = m.transform();
    Vector3 targetPosition = target.transform().position();
    Vector3 vT = path.curVelocity;
    float tau = static_cast<float>(MissileMath::CalculateTimeToIntercept(
        targetPosition, own.position(), vT, m.currentSpeed, m.maximumSpeed, m.acceleration,
        Traits::kAcceleration));
    if (tau < MissileMath::kShortestLeadTime) tau = 0.0f;
    tau = m.timeToExplode < tau ? m.timeToExplode : tau;  // not a number stays not a number
    Steps::SteerTowards(m, targetPosition + vT * tau, m.rotationSpeed);
    Steps::template Accelerate<Traits::kVerticalPush>(m, t);
    Steps::KeepTarget(m, target);
  }

  static void Unguided(M& m, float t) {
    if constexpr (Traits::kVerticalPush) {
      if (t < m.noSightTargetTime) {
        Transform& own = m.transform();
        // A vertical start, whatever way the launch point faces.
        m.initialSpeed = Vector3(0.0f, 0.0f, m.missilePushSpeed - t * m.gravity);
        own.SetRotation(Quaternion::LookRotation(Vector3::up(), Vector3::back()));
        own.Translate(m.initialSpeed * Time::deltaTime(), Space::Self);
        return;
      }
    }
    Steps::template Accelerate<Traits::kVerticalPush>(m, t);
  }
};

}  // namespace cg
