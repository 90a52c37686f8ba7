// TargetIndicator.cpp -- one pass over the target list per frame: cone test, range, lock progress.
#include "weapons/TargetIndicator.h"

#include <algorithm>
#include <cmath>

#include "battle/CurrentAirCruftsState.h"
#include "battle/WeaponsLink.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "presentation/AudioStartPlaybackController.h"
#include "presentation/VolumeDistanceControl.h"
#include "weapons/MissileMath.h"

namespace cg {
namespace {

// The ring's radius maps to the cone's base half-angle: a ring of radius 0.05 spans 2.65 degrees.
constexpr float kRingRadiusPerSpan = 0.05f;
constexpr float kRingSpanDegrees = 2.65f;
// The sight never locks on anything at or below this height: wrecks falling, the ground.
constexpr float kLowestCandidateHeight = 100.0f;
// Nearer than this the direction to a target is undefined and counts as dead ahead.
constexpr float kTargetTouching = 0.00001f;
// The loading arc is drawn just in front of the rings' plane, so it is never hidden by them.
constexpr float kArcDistance = 0.99f;
// Below this product of lengths the angle off the sight line is taken as none.
constexpr float kNoAngleLengths = 1e-15f;
// The no-lock flash blinks twice: the flash colour for the first part of each half.
constexpr float kNoLockBlinkOn = 0.55f;
constexpr float kNoLockWidening = 2.5f;

void PlaceRing(LineRenderer* ring, Vector3 position, Quaternion rotation) {
  if (ring) ring->transform().SetPositionAndRotation(position, rotation);
}

void SetWidth(LineRenderer* ring, float width) {
  if (!ring) return;
  ring->startWidth = width;
  ring->endWidth = width;
  // The points are local to the ring's transform, so moving that transform in PlaceRing carries
  // the whole circle along.
  ring->useWorldSpace = false;
}

// numVertices + 2 points; the last ones repeat the first, so the strip closes.
std::vector<Vector3> Circle(int numVertices, float radius, float startDegrees) {
  std::vector<Vector3> points;
  // Also keeps the angle step below from dividing by zero.
  if (numVertices <= 0) return points;
  points.reserve(static_cast<std::size_t>(numVertices) + 2);
  for (int i = 0; i < numVertices + 2; ++i) {
    // With 4 vertices and start 0 the angles are 0, 90, 180, 270, 360 and 450, so the last two
    // points fall on the first two.
    float angle =
        (360.0f / static_cast<float>(numVertices) * static_cast<float>(i) + startDegrees) *
        Mathf::Deg2Rad;
    points.emplace_back(std::cos(angle) * radius, std::sin(angle) * radius, 0.0f);
  }
  return points;
}

}  // namespace

void TargetIndicator::Awake() {
  TakeTargetList();
  if (farDistanceIndicator) farDistanceIndicator->SetActive(false);
  Initialization();
}

// Leaves the reference untouched when the parent is missing; Update tries again while there is no
// list.
void TargetIndicator::TakeTargetList() {
  if (GameObject* parent = enemyParentObject.get())
    currentAirCruftsState = parent->GetComponent<CurrentAirCruftsState>();
}

// Can run again at any time through ParamsUpdate. It draws an empty arc but keeps startAimingTime
// and curLoadingFraction, so a lock under way is redrawn at its real progress by the next Aiming
// call.
void TargetIndicator::Initialization() {
  volumeDistanceControlAimingSound =
      AimingSound ? AimingSound->GetComponent<VolumeDistanceControl>() : nullptr;
  volumeDistanceControlAimedSound =
      AimedSound ? AimedSound->GetComponent<VolumeDistanceControl>() : nullptr;
  if (auto* camera = GetComponent<Camera>()) FieldOfViewThreshold = camera->fieldOfView;
  // A radius of 0.1 gives 0.1 / 0.05 * 2.65 = 5.3 degrees.
  RingThreshold = radius / kRingRadiusPerSpan * kRingSpanDegrees;
  SetWidth(ringRenderer.get(), lineWidth);
  SetWidth(ringRenderer_sec.get(), lineWidth_sec);
  SetWidth(loadingCircle.get(), lineWidth_load);
  if (ringRenderer) ringRenderer->positions = Circle(numVertices, radius, 0.0f);
  if (ringRenderer_sec) ringRenderer_sec->positions = Circle(numVertices_sec, radius_sec, 0.0f);
  // The arc starts at the top and runs counter-clockwise.
  vertices_load = Circle(numVertices_load, radius_load, 90.0f);
  SetRingMaterial(ringMaterial);
  // Must come after vertices_load is rebuilt, since the arc is copied from it.
  LoadingRingFraction(0.0f);
  if (LineRenderer* arc = loadingCircle.get()) {
    arc->startColor = ringMaterialAimed;
    arc->endColor = ringMaterialAimed;
  }
}

// Shows the first part of the prepared circle. With numVertices_load 10 there are 12 points:
// fraction 0 keeps 1, 0.4 keeps 5 and 1 keeps all 12.
void TargetIndicator::LoadingRingFraction(float fraction) {
  float clamped = Mathf::Clamp01(fraction);
  int count =
      static_cast<int>(std::nearbyint(clamped * static_cast<float>(numVertices_load + 1))) + 1;
  // Stops the copy below from running past the end, as when the circle is empty.
  count = std::min(count, static_cast<int>(vertices_load.size()));
  if (LineRenderer* arc = loadingCircle.get())
    arc->positions.assign(vertices_load.begin(), vertices_load.begin() + std::max(count, 0));
}

// Progress comes from the clock rather than from adding steps, so calling this once per target in
// range does not speed it up. With aimingTime 2 and a start at 10, time 11 gives 0.5. aimingTime
// must be above zero.
void TargetIndicator::Aiming() {
  float fraction = (Time::time() - startAimingTime) / aimingTime;
  if (fraction > 1.0f) fraction = 1.0f;
  curLoadingFraction = fraction;
  LoadingRingFraction(fraction);
}

// Called on each frame without a target in range, which keeps the start time at the present; the
// arc is redrawn only if it had progress to lose.
void TargetIndicator::StartAiming() {
  startAimingTime = Time::time();
  if (curLoadingFraction > 0.0f) {
    curLoadingFraction = 0.0f;
    LoadingRingFraction(0.0f);
  }
}

void TargetIndicator::SetTone(const Ref<VolumeDistanceControl>& tone, bool on, float rate) {
  if (VolumeDistanceControl* c = tone.get()) c->ReduceVolumeBasedOnHeight(on, rate);
}

// Colours the two sight rings only; the loading arc keeps the aimed colour set in Initialization.
void TargetIndicator::SetRingMaterial(Color material) {
  for (LineRenderer* ring : {ringRenderer.get(), ringRenderer_sec.get()}) {
    if (!ring) continue;
    ring->startColor = material;
    ring->endColor = material;
  }
}

void TargetIndicator::Update() {
  // Drawn and tested even while paused: game time stands still, and so does the progress.
  if (ParamsUpdate) {
    Initialization();
    ParamsUpdate = false;
  }
  if (!currentAirCruftsState) TakeTargetList();

  const Transform& own = transform();
  Vector3 p = own.position();
  Quaternion rotation = own.rotation();
  Vector3 f = rotation * Vector3::forward();
  PlaceRing(ringRenderer.get(), p + f, rotation);
  PlaceRing(ringRenderer_sec.get(), p + f, rotation);
  PlaceRing(loadingCircle.get(), p + f * kArcDistance, rotation);

  GameObject* farIndicator = farDistanceIndicator.get();
  if (farIndicator && farIndicator->activeSelf()) farIndicator->SetActive(false);
  bool inRange = false;
  float best = 0.0f;
  GameObject* chosen = nullptr;

  if (CurrentAirCruftsState* list = currentAirCruftsState.get()) {
    int count = std::min({list->targetsNum, static_cast<int>(list->targetArray.size()),
                          static_cast<int>(list->initialAngleThresholds.size())});
    float fLength = f.magnitude();
    for (int i = 0; i < count; ++i) {
      GameObject* target = list->targetArray[i].get();
      if (!target) continue;
      Vector3 at = target->transform().position();
      Vector3 toTarget = at - p;
      float h = toTarget.magnitude();
      Vector3 u = h > kTargetTouching ? toTarget / h : Vector3::zero();
      float lengths = fLength * u.magnitude();
      float m = 0.0f;
      if (lengths >= kNoAngleLengths)
        m = std::acos(Mathf::Clamp(Vector3::Dot(f, u) / lengths, -1.0f, 1.0f)) *
            MissileMath::kDegPerRad;
      float o = RingThreshold + FieldOfViewThreshold * (list->initialAngleThresholds[i] * 0.5f / h);
      if (!(m < o) || !(at.y > kLowestCandidateHeight)) continue;
      if (h <= maxTargetingDistance) {
        float rate = h / maxTargetingDistance;
        if (curLoadingFraction < 1.0f) {
          SetTone(volumeDistanceControlAimingSound, true, rate);
        } else {
          SetRingMaterial(ringMaterialAimed);
          SetTone(volumeDistanceControlAimingSound, false, 0.0f);
          if (o - m > best) {
            best = o - m;
            chosen = target;
          }
          SetTone(volumeDistanceControlAimedSound, true, rate);
        }
        Aiming();
        if (farIndicator && farIndicator->activeSelf()) farIndicator->SetActive(false);
        inRange = true;
      } else if (!inRange && farIndicator) {
        farIndicator->SetActive(true);
      }
    }
  }

  if (!inRange) {
    StartAiming();
    SetRingMaterial(ringMaterial);
    SetTone(volumeDistanceControlAimingSound, false, 0.0f);
    SetTone(volumeDistanceControlAimedSound, false, 0.0f);
  }
  FrontSightTarget = chosen;
  DrawNoLockFlash(chosen != nullptr);
}

void TargetIndicator::ShowNoLock() {
  noLockFlashStart = Time::realtimeSinceStartup();
  if (GameObject* sound = NoLockSound.get())
    if (auto* player = sound->GetComponent<AudioStartPlaybackController>())
      player->PlayAudioSource();
}

void TargetIndicator::DrawNoLockFlash(bool locked) {
  if (noLockFlashStart < 0.0f) return;
  const float shown = Time::realtimeSinceStartup() - noLockFlashStart;
  if (locked || !(shown < noLockFlashSeconds)) {
    // A lock that comes meanwhile keeps its own colour; otherwise the rings go back to theirs.
    noLockFlashStart = -1.0f;
    if (!locked) SetRingMaterial(ringMaterial);
    SetWidth(ringRenderer.get(), lineWidth);
    return;
  }
  const float half = noLockFlashSeconds * 0.5f;
  const bool on = std::fmod(shown, half) < half * kNoLockBlinkOn;
  SetRingMaterial(on ? ringMaterialNoLock : ringMaterial);
  // The outer ring also thickens while it blinks: a thin line in a new colour is easy to miss.
  SetWidth(ringRenderer.get(), on ? lineWidth * kNoLockWidening : lineWidth);
}

CG_REFLECT(TargetIndicator, CG_FIELD(aimingTime), CG_FIELD(maxTargetingDistance),
           CG_FIELD(farDistanceIndicator), CG_FIELD(ringRenderer), CG_FIELD(numVertices),
           CG_FIELD(radius), CG_FIELD(lineWidth), CG_FIELD(ringRenderer_sec),
           CG_FIELD(numVertices_sec), CG_FIELD(radius_sec), CG_FIELD(lineWidth_sec),
           CG_FIELD(loadingCircle), CG_FIELD(numVertices_load), CG_FIELD(radius_load),
           CG_FIELD(lineWidth_load), CG_FIELD(curLoadingFraction), CG_FIELD(startAimingTime),
           CG_FIELD(vertices_load), CG_FIELD(AimingSound),
           CG_FIELD(volumeDistanceControlAimingSound), CG_FIELD(AimedSound),
           CG_FIELD(volumeDistanceControlAimedSound), CG_FIELD(ringMaterial),
           CG_FIELD(ringMaterialAimed), CG_FIELD(enemyParentObject),
           CG_FIELD(currentAirCruftsState), CG_FIELD(FieldOfViewThreshold), CG_FIELD(RingThreshold),
           CG_FIELD(ParamsUpdate), CG_FIELD(FrontSightTarget), CG_FIELD(NoLockSound),
           CG_FIELD(ringMaterialNoLock), CG_FIELD(noLockFlashSeconds), CG_FIELD(noLockFlashStart),
           CG_OP(Initialization), CG_OP(LoadingRingFraction), CG_OP(Aiming), CG_OP(StartAiming),
           CG_OP(ShowNoLock))

namespace {
// The battle reaches the TargetIndicator through this link (it cannot name the class).
bool LinkTargetIndicator() {
  WeaponsLink::Sight& sight = WeaponsLink::Registry().sight;
  sight.find = WeaponsLink::FindType<TargetIndicator>();
  sight.frontSightTarget = WeaponsLink::Read(&TargetIndicator::FrontSightTarget);
  sight.maxTargetingDistance = WeaponsLink::Read(&TargetIndicator::maxTargetingDistance);
  sight.setParams = [](Component& c, float aimingTime, float maxTargetingDistance) {
    if (auto* t = dynamic_cast<TargetIndicator*>(&c)) {
      t->aimingTime = aimingTime;
      t->maxTargetingDistance = maxTargetingDistance;
    }
  };
  sight.paramsUpdate = [](Component& c) {
    if (auto* t = dynamic_cast<TargetIndicator*>(&c)) t->ParamsUpdate = true;
  };
  sight.showNoLock = WeaponsLink::Call(&TargetIndicator::ShowNoLock);
  return true;
}
[[maybe_unused]] const bool kTargetIndicatorLinked = LinkTargetIndicator();
}  // namespace

}  // namespace cg
