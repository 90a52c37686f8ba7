// ShoulderMissileFlight.h -- the one flight design behind IglaControl and StingerControl.
//
// Both missiles share every step; a traits struct per missile names the few differences
// (ejection phase, speed law, effective acceleration of the lead time, failure line). The steps
// every missile of the game has (parts, take-off, turning, fuse) come from MissileFlightSteps.
// Included only by the two classes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "battle/CurrentAirCruftsState.h"
#include "battle/TrajectoryCreator.h"
#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Terrain.h"
#include "weapons/MissileFlightSteps.h"
#include "weapons/MissileMath.h"
#include "weapons/MissileStats.h"

namespace cg {

// The Igla is thrown out by a charge: it coasts on its ejection velocity (`initialSpeed`, a
// vector) and falls until the motor lights, then speeds up from zero; the lead time takes its
// acceleration as growing with speed.
struct IglaFlightTraits {
  static constexpr const char* kBodyName = names::kIgla;
  static constexpr bool kEjectionPhase = true;
  static constexpr MissileMath::AccelerationModel kAcceleration =
      MissileMath::AccelerationModel::ScalesWithSpeed;
  static constexpr bool kLogsSeekerCone = false;
};

// The Stinger's motor lights on the rail: it speeds up from its launch speed (`initialSpeed`,
// a number) at a constant rate; its failure line names its seeker's cone.
struct StingerFlightTraits {
  static constexpr const char* kBodyName = names::kStinger;
  static constexpr bool kEjectionPhase = false;
  static constexpr MissileMath::AccelerationModel kAcceleration =
      MissileMath::AccelerationModel::Constant;
  static constexpr bool kLogsSeekerCone = true;
};

namespace shoulder_missile {
// A sight direction shorter than this points nowhere: the missile has no target.
inline constexpr float kNoSightDirection = 1e-10f;
// Nearer than this the direction to a target is undefined and weighs nothing.
inline constexpr float kTargetTouching = 0.00001f;
// The missile tests the terrain under it only below this height (the battle ground lies lower).
inline constexpr float kGroundTestHeight = 40.0f;
// A missile skimming this deep into the sampled terrain flies on: the samples are coarse.
inline constexpr float kGroundSkimDepth = 0.25f;
// The share of the field of view within which the missile steers at a rate between its least and
// most; a lead point outside it is pulled to its edge.
inline constexpr float kSteerConeShare = 0.75f;
}  // namespace shoulder_missile

template <class M, class Traits>
class ShoulderMissileFlight {
  using Steps = MissileFlightSteps<M>;
  static_assert(std::is_same_v<std::remove_cv_t<decltype(M::initialSpeed)>,
                               std::conditional_t<Traits::kEjectionPhase, Vector3, float>>,
                "an ejected missile keeps its ejection velocity in initialSpeed");

 public:
  static constexpr const char* kBodyName = Traits::kBodyName;

  static void Awake(M& m) {
    Steps::FindTargetList(m);
    m.frontSightTargetTimePLUSnoSightTargetTime = m.noSightTargetTime + m.frontSightTargetTime;
    Steps::FindParts(m, kBodyName);
  }

  static void SetEngineParams(M& m, bool engineFire, bool engineFireSmoke) {
    Steps::SetEngineParams(m, engineFire, engineFireSmoke);
  }

  static void ExplosionFunc(M& m, bool explosionFlag) { Steps::ExplosionFunc(m, explosionFlag); }

  static void Launch(M& m) {
    Steps::TakeOff(m);
    if (GameObject* target = m.FrontSightTarget.get()) {
      m.FrontSightTrajectoryCreator = target->GetComponent<TrajectoryCreator>();
      if (TrajectoryCreator* c = m.FrontSightTrajectoryCreator.get()) {
        c->aimingMissileNum += 1;
        c->aiminType = 1;
      }
    }
    MissileStats::CountLaunch();
  }

  static void Update(M& m) {
    float t = 0.0f;
    if (!Steps::FrameStart(m, &t)) return;

    TrajectoryCreator* trajectory = nullptr;
    GameObject* target = ChooseTarget(m, t, &trajectory);

    if (FailureTest(m, t)) return;

    if (target)
      Guided(m, t, *target, *trajectory);
    else
      Unguided(m, t);
    Fuse(m);
  }

  static void StopMissile(M& m, bool success, MissileStats::Outcome outcome) {
    if (m.FrontSightTarget)
      if (TrajectoryCreator* c = m.FrontSightTrajectoryCreator.get()) c->aimingMissileNum -= 1;
    if (success) {
      if (GameObject* hit = m.targetReachedTransform.get())
        if (auto* c = hit->GetComponent<TrajectoryCreator>()) c->SetDamage(m.rocketDamage);
    }
    Steps::End(m, true);
    MissileStats::CountEnd(success ? MissileStats::Outcome::Hit : outcome);
  }

  static GameObject* FindBestTarget(M& m, TrajectoryCreator** trajectory) {
    *trajectory = nullptr;
    if (m.targetDirection.sqrMagnitude() < shoulder_missile::kNoSightDirection) return nullptr;
    GameObject* result = nullptr;
    CurrentAirCruftsState* list = m.currentAirCruftsState.get();
    if (list) {
      const Transform& own = m.transform();
      Vector3 position = own.position();
      Vector3 forward = own.forward();
      float bestDot = std::cos(m.rocketFieldOfViewAngle * 0.5f * MissileMath::kRadPerDeg);
      float bestDelta = std::numeric_limits<float>::infinity();
      const MissileMath::ConeTest fieldOfView(m.rocketFieldOfViewAngle);
      const MissileMath::ConeTest seeker(m.detectorFieldOfViewAngle);
      // The seeker's cone is narrow: most targets are passed over before the exact tests.
      const MissileMath::ConeCull seekerCull(seeker, m.targetDirection);
      constexpr int kBlock = 32;  // targets culled at a time
      std::uint8_t maybe[kBlock];
      const int count = list->ScanCount();
      // Packed, so the scan reads no aircraft's object until one is near the seeker's cone.
      const TargetPositions& positions = list->TargetPositionsNow();
      // The exact tests and the weighing, in list order, of a target the cull kept.
      auto consider = [&](int i) {
        GameObject* candidate = list->targetArray[static_cast<std::size_t>(i)].get();
        if (!candidate) return;  // destroyed: its entry holds where it was
        // One direction per target serves both cone tests and the weighing.
        Vector3 r = positions.Position(i) - position;
        float distance = r.magnitude();
        Vector3 u = distance > shoulder_missile::kTargetTouching ? r / distance : Vector3::zero();
        if (!fieldOfView.Contains(Vector3::Dot(u, forward))) return;
        if (!seeker.Contains(Vector3::Dot(u, m.targetDirection))) return;
        // Asked only of those in both cones: most targets are not, and it costs a memory read.
        TrajectoryCreator* path = i < static_cast<int>(list->trajectoryCreator.size())
                                      ? list->trajectoryCreator[i].get()
                                      : nullptr;
        if (!path) return;
        // Weighed only when straighter ahead than every earlier candidate; wins on range.
        float dot = Vector3::Dot(m.targetDirection, u);
        if (dot > bestDot) {
          bestDot = dot;
          float delta = std::fabs(distance - m.distanceToReachedTargetGlobal);
          if (delta < bestDelta) {
            bestDelta = delta;
            result = candidate;
            *trajectory = path;
          }
        }
      };
      for (int first = 0; first < count; first += kBlock) {
        const int n = std::min(kBlock, count - first);
        seekerCull.Mark(positions.xs() + first, positions.ys() + first, positions.zs() + first, n,
                        position, maybe);
        std::fill(maybe + n, maybe + kBlock, std::uint8_t{0});
        // Eight marks at a time: most are all clear.
        for (int j = 0; j < n; j += 8) {
          std::uint64_t eight = 0;
          std::memcpy(&eight, maybe + j, sizeof eight);
          if (eight == 0) continue;
          for (int k = j; k < j + 8; ++k)
            if (maybe[k]) consider(first + k);
        }
      }
    }
    float step = m.detectorFieldOfViewAngleInreaceStepInSec * Time::deltaTime();
    if (!result && m.detectorFieldOfViewAngle < m.detectorFieldOfViewAngleMax)
      m.detectorFieldOfViewAngle += step;
    else if (result && m.detectorFieldOfViewAngle > m.detectorFieldOfViewAngleMin)
      m.detectorFieldOfViewAngle -= step;
    return result;
  }

  static double TimeToIntercept(Vector3 targetInitial, Vector3 missileInitial,
                                Vector3 targetVelocity, double missileVelocity,
                                double maximumVelocity, double acceleration) {
    return MissileMath::CalculateTimeToIntercept(targetInitial, missileInitial, targetVelocity,
                                                 missileVelocity, maximumVelocity, acceleration,
                                                 Traits::kAcceleration);
  }

 private:
  static GameObject* ChooseTarget(M& m, float t, TrajectoryCreator** trajectory) {
    *trajectory = nullptr;
    if (t < m.noSightTargetTime) return nullptr;
    TrajectoryCreator* seekerPath = nullptr;
    GameObject* seeker = m.FindBestTargetInFieldOfView(&seekerPath);
    if (t < m.frontSightTargetTimePLUSnoSightTargetTime) {
      GameObject* sight = m.FrontSightTarget.get();
      TrajectoryCreator* path = m.FrontSightTrajectoryCreator.get();
      if (!sight || !path) return nullptr;
      *trajectory = path;
      return sight;
    }
    *trajectory = seekerPath;
    return seeker;
  }

  static bool FailureTest(M& m, float t) {
    Vector3 position = m.transform().position();
    MissileStats::Outcome outcome = MissileStats::Outcome::Lifetime;
    bool failed = t >= m.timeToExplode;
    if (!failed && position.y < shoulder_missile::kGroundTestHeight) {
      bool belowGround = false;
      if (Terrain* terrain = Terrain::activeTerrain())
        belowGround =
            terrain->SampleWorldHeight(position) > position.y + shoulder_missile::kGroundSkimDepth;
      if (belowGround || position.y < 0.0f) {
        failed = true;
        outcome = MissileStats::Outcome::Ground;
      }
    }
    if (!failed) return false;
    std::string line =
        "Fail. " + FormatFloat(t) + " seconds left. Current speed - " + FormatFloat(m.currentSpeed);
    if constexpr (Traits::kLogsSeekerCone)
      line += ". Field of vieve size " + FormatFloat(m.detectorFieldOfViewAngle);
    Log::Error(line);
    StopMissile(m, false, outcome);
    return true;
  }

  static void Guided(M& m, float t, GameObject& target, TrajectoryCreator& path) {
    Transform& own = m.transform();
    Vector3 position = own.position();
    Vector3 forward = own.forward();
    Vector3 targetPosition = target.transform().position();
    Vector3 vT = path.curVelocity;

    float tau = static_cast<float>(TimeToIntercept(targetPosition, position, vT, m.currentSpeed,
                                                   m.maximumSpeed, m.acceleration));
    if (tau < MissileMath::kShortestLeadTime) tau = 0.0f;
    tau = m.timeToExplode < tau ? m.timeToExplode : tau;  // not a number stays not a number

    Vector3 predicted = targetPosition + vT * tau;
    float alpha = MissileMath::AngleFromAxis(position, forward, predicted);
    float halfSteerCone = m.rocketFieldOfViewAngle * 0.5f * shoulder_missile::kSteerConeShare;
    float k = alpha / halfSteerCone;
    if (std::isfinite(k))
      m.rotationSpeed = m.rotationSpeedMin + k * (m.rotationSpeedMax - m.rotationSpeedMin);
    if (!MissileMath::IsInCone(position, forward, predicted,
                               m.rocketFieldOfViewAngle * shoulder_missile::kSteerConeShare) &&
        std::isfinite(alpha))
      predicted = targetPosition + vT * tau * halfSteerCone / alpha;

    Steps::SteerTowards(m, predicted, m.rotationSpeed);

    Steps::template Accelerate<Traits::kEjectionPhase>(m, t);
    Steps::KeepTarget(m, target);
  }

  static void Unguided(M& m, float t) {
    if constexpr (Traits::kEjectionPhase) {
      if (t < m.noSightTargetTime) {
        Transform& own = m.transform();
        m.initialSpeed = Vector3(0.0f, -t * m.gravity, m.missilePushSpeed);
        own.Translate(m.initialSpeed * Time::deltaTime(), Space::Self);
        return;
      }
    }
    Steps::template Accelerate<Traits::kEjectionPhase>(m, t);
  }

  static void Fuse(M& m) {
    if (Steps::FuseBursts(m)) StopMissile(m, true, MissileStats::Outcome::Hit);
  }
};

}  // namespace cg
