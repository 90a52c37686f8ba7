// TrajectoryCreator.cpp -- the flight path: legs at constant speed, nose-down turns, kill and
// escape payments, ballistic fall, ground contact and removal of the container.
#include "battle/TrajectoryCreator.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleStats.h"
#include "battle/CurrentAirCruftsState.h"
#include "battle/ExplosionSoundControl.h"
#include "battle/SpeedAndAccelerationCalculator.h"
#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Terrain.h"
#include "presentation/SoundControl.h"

namespace cg {

namespace {
// Frames of position history behind the measured speed that pitches the nose.
constexpr int kVelocitySamples = 5;
// The aircraft's origin sits this far above its belly: it touches the ground this much higher.
constexpr float kBellyHeight = 1.5f;
// Closer than this to a checkpoint counts as on it (a leg ends at t = 1 exactly on it).
constexpr float kCheckpointReached = 0.1f;
// A falling aircraft tests the ground under it only below this height (the battle ground lies
// lower).
constexpr float kHighestGround = 50.0f;
// How long a wreck burns on the ground before the aircraft returns to its template, s.
constexpr float kWreckBurnSeconds = 25.0f;
// Below this squared distance to the target the heading is undefined; the nose keeps its attitude.
constexpr float kNoHeading = 1e-10f;
}  // namespace

// Carries one aircraft from launch to removal as a small state machine stepped by Update. A raised
// PlaySecuency starts the engine and puts the aircraft on its first checkpoint; after that an
// unpaused frame runs either FlyStep or FallStep, chosen by inFreeFall. SetDamage only raises
// hitedFlag, and the next Update turns it into the payment and the fall. Running out of
// checkpoints, burning out on the ground and a PlaySecuency cleared from outside all end in
// StopPlayback, which rewinds the state and destroys the container. Start comes first: it resolves
// the components the other methods use and fills CurrentHP.
CG_REFLECT(TrajectoryCreator, CG_FIELD(gameMaster), CG_FIELD(AircraftConteiner),
           CG_FIELD(NameAircraftContro), CG_FIELD(LaunchedAircraftsConteiner), CG_FIELD(lvlPrice),
           CG_FIELD(lvlPenalty), CG_FIELD(HP), CG_FIELD(CostInDollars), CG_FIELD(CurrentHP),
           CG_FIELD(currentAirCruftsState), CG_FIELD(solveScore), CG_FIELD(PlaySecuency),
           CG_FIELD(hitedFlag), CG_FIELD(canShowTargetingFrame), CG_FIELD(aimingMissileNum),
           CG_FIELD(aiminType), CG_FIELD(showeTrgetInFrame), CG_FIELD(checkPoints),
           CG_FIELD(speeds), CG_FIELD(maxNoseVerticalTiltAngle), CG_FIELD(maxHeliSpeed),
           CG_FIELD(currentControlPoint), CG_FIELD(startTime), CG_FIELD(startPos),
           CG_FIELD(startRot), CG_FIELD(speed), CG_FIELD(tiltSpeed), CG_FIELD(currentSpeed),
           CG_FIELD(secuencyIsPlaying), CG_FIELD(teleported),
           CG_FIELD(speedAndAccelerationCalculator), CG_FIELD(curVelocity), CG_FIELD(savedVelocity),
           CG_FIELD(inFreeFall), CG_FIELD(fallen), CG_FIELD(fallenStartTime), CG_FIELD(gravity),
           CG_FIELD(aircraftControlScript), CG_FIELD(aircraftControlScriptType),
           CG_FIELD(soundControl), CG_FIELD(explosionSoundControl), CG_FIELD(setTargetFrame),
           CG_FIELD(setTargetFrameExistFlag), CG_OP(SetDamage), CG_OP(CheckTouchTerrain),
           CG_OP(StopPlayback))

void TrajectoryCreator::Start() {
  if (LaunchedAircraftsConteiner)
    currentAirCruftsState = LaunchedAircraftsConteiner->GetComponent<CurrentAirCruftsState>();
  solveScore = gameMaster ? gameMaster->GetComponent<ScoreKeeper>() : nullptr;
  if (!solveScore) Log::Error("TrajectoryCreator: SolveScoreAndSaving not found on gameMaster.");

  // Looked up by class name at run time. If nothing matches, the reference stays empty and
  // CallType does nothing, without a log entry.
  aircraftControlScript = gameObject().GetComponent(NameAircraftContro);
  aircraftControlScriptType = aircraftControlScript ? &aircraftControlScript->Type() : nullptr;

  if (GameObject* rotor = gameObject().FindChild(names::kRotorSound))
    soundControl = rotor->GetComponent<SoundControl>();
  if (GameObject* crash = gameObject().FindChild(names::kFallExplosionSound))
    explosionSoundControl = crash->GetComponent<ExplosionSoundControl>();

  speedAndAccelerationCalculator = GetComponent<SpeedAndAccelerationCalculator>();
  if (speedAndAccelerationCalculator)
    speedAndAccelerationCalculator->SelectTarget(Ref<GameObject>(&gameObject()), kVelocitySamples);

  if (GameObject* screenArea = scene().Find(names::kScreenArea))
    if (GameObject* frames =
            screenArea->FindChild(names::Path(names::kMainScreenParts, names::kTargetFrames)))
      setTargetFrame = frames->GetComponent<TargetFrames>();
  if (!setTargetFrame)
    Log::Error(
        "TrajectoryCreator: SetTargetFrame not found on ScreenArea/MainScreenParts/TargetFrames.");

  // Overwrites whatever CurrentHP held, so damage subtracted before Start does not count.
  CurrentHP = HP;
}

// The type behaviour is reached by name; a call it refuses is a fault of the aircraft template,
// reported once per operation so it is seen, not repeated.
void TrajectoryCreator::CallType(const char* op, const Value& arg) {
  if (aircraftControlScript && !aircraftControlScript->Call(op, {arg}))
    Refused(*aircraftControlScript, op);
}

void TrajectoryCreator::AddLockLevelScore(int score) {
  if (ScoreKeeper* keeper = solveScore.get()) keeper->AddLockLevelScore(score);
}

void TrajectoryCreator::Refused(const Component& target, const char* op) {
  // The key joins class and operation, as in "MI8Control.EngineControl", so a second refused
  // operation of the same class is still reported. The list belongs to this aircraft; another one
  // reports its own refusals.
  std::string key = target.Type().name() + "." + op;
  for (const std::string& r : refused_)
    if (r == key) return;
  refused_.push_back(key);
  Log::Error("TrajectoryCreator: " + key + " refused the call.");
}

void TrajectoryCreator::SetRotorMute(bool mute) {
  if (soundControl && soundControl->audioSource) soundControl->audioSource->mute = mute;
}

void TrajectoryCreator::SetDamage(float damage) {
  // There is no floor at zero: with 100 hit points, two hits of 60 leave 40 and then -20, and the
  // type behaviour receives the negative value too. Further hits during the fall only raise
  // hitedFlag again, which pays nothing because inFreeFall is already set.
  CurrentHP -= damage;
  CallType(kHittedVisualisation, Value(CurrentHP));
  if (CurrentHP <= 0.0f) hitedFlag = true;
}

bool TrajectoryCreator::CheckTouchTerrain() const {
  Terrain* terrain = Terrain::activeTerrain();
  // Without a terrain nothing counts as touched; FallStep then stops the fall by its own test for
  // heights below zero.
  if (!terrain) return false;
  Vector3 p = transform().position();
  return p.y - kBellyHeight < terrain->SampleWorldHeight(p);
}

// Clears PlaySecuency as well as secuencyIsPlaying, so the next Update does not stop the flight a
// second time. Callers finish their own bookkeeping first and leave the aircraft alone afterwards,
// because the container is destroyed at the end.
void TrajectoryCreator::StopPlayback() {
  PlaySecuency = false;
  secuencyIsPlaying = false;
  teleported = false;
  SetRotorMute(true);
  CallType(kEngineControl, Value(false));
  currentControlPoint = 0;
  if (!checkPoints.empty() && checkPoints[0]) {
    startPos = checkPoints[0]->transform().position();
    startRot = checkPoints[0]->transform().rotation();
    transform().SetPositionAndRotation(startPos, startRot);
  }
  startTime = Time::time();
  currentSpeed = speed;
  if (currentAirCruftsState) ++currentAirCruftsState->changeCount;
  if (AircraftConteiner) scene().Destroy(AircraftConteiner.get());
}

void TrajectoryCreator::Update() {
  if (Time::timeScale() == 0.0f) return;
  if (!PlaySecuency) {
    // secuencyIsPlaying remembers that the flight had begun, so clearing PlaySecuency from outside
    // stops it once, and an aircraft that never started is left as it is.
    if (secuencyIsPlaying) StopPlayback();
    return;
  }

  if (!secuencyIsPlaying) {
    secuencyIsPlaying = true;
    SetRotorMute(false);
    CallType(kEngineControl, Value(true));
  }

  // A path without a first checkpoint cannot be flown; it ends like a finished one.
  if (checkPoints.empty() || !checkPoints[0]) {
    Escape();
    return;
  }

  if (!teleported) {
    startPos = checkPoints[0]->transform().position();
    startRot = checkPoints[0]->transform().rotation();
    startTime = Time::time();
    currentSpeed = speed;
    transform().SetPositionAndRotation(startPos, startRot);
    teleported = true;
  }

  if (speedAndAccelerationCalculator) curVelocity = speedAndAccelerationCalculator->averageSpeed;

  // The frame is requested once, with the aiminType of that moment; later changes of aiminType are
  // not passed on. The flag is set even when setTargetFrame is empty, and StopPlayback does not
  // clear it.
  if ((showeTrgetInFrame || (aimingMissileNum > 0 && canShowTargetingFrame)) &&
      !setTargetFrameExistFlag) {
    if (TargetFrames* frames = setTargetFrame.get())
      frames->SetFrame(Ref<GameObject>(&gameObject()), aiminType);
    setTargetFrameExistFlag = true;
  }

  // hitedFlag stays up during the whole fall, so inFreeFall is what keeps the kill from being paid
  // again each frame. A missing score keeper skips only the payments: the statistic is still
  // counted and the fall still begins.
  if (hitedFlag && !inFreeFall) {
    if (ScoreKeeper* keeper = solveScore.get()) {
      keeper->AddAirCraftDestroy(gameObject().name(), 1);
      keeper->AddLockLevelScore(lvlPrice);
      keeper->AddMoney(CostInDollars);
    }
    BattleStats::Instance().Increment(
        BattleStats::AircraftCounter(gameObject().name(), "destroyed"));
    if (soundControl) soundControl->StarStoptVolumeReducing(true);
    inFreeFall = true;
    // The fall starts with the measured flight velocity, so the aircraft keeps moving forward
    // while gravity pulls it down.
    savedVelocity = curVelocity;
    CallType(kFireControl, Value(true));
  }

  if (!inFreeFall)
    FlyStep();
  else
    FallStep();
}

void TrajectoryCreator::Escape() {
  AddLockLevelScore(-lvlPenalty);
  BattleStats::Instance().Increment(BattleStats::AircraftCounter(gameObject().name(), "escaped"));
  StopPlayback();
}

void TrajectoryCreator::FlyStep() {
  Vector3 p = transform().position();
  const int count = static_cast<int>(checkPoints.size());
  GameObject* target = checkPoints[static_cast<std::size_t>(currentControlPoint)].get();
  // Right after the teleport the aircraft stands on checkpoint 0, so the first step moves straight
  // on to checkpoint 1 with speeds[0]. An empty checkpoint counts as reached and is skipped.
  if (!target || Vector3::Distance(p, target->transform().position()) < kCheckpointReached) {
    ++currentControlPoint;
    if (currentControlPoint >= count) {
      Escape();
      return;
    }
    // The leg starts where the aircraft really is, up to 0.1 units short of the checkpoint, so the
    // path has no jump.
    startPos = p;
    startRot = transform().rotation();
    startTime = Time::time();
    // A template with too few leg speeds keeps flying at its last one.
    std::size_t leg = static_cast<std::size_t>(currentControlPoint - 1);
    currentSpeed = speeds.empty() ? speed : speeds[std::min(leg, speeds.size() - 1)];
    target = checkPoints[static_cast<std::size_t>(currentControlPoint)].get();
    if (!target) return;
  }

  Vector3 c = target->transform().position();
  float d = Vector3::Distance(startPos, c);
  // Position follows from the time since the leg began, not from adding up steps: on a leg of 100
  // units at 50 units/s, 0.5 s gives t = 0.25. A leg of no length gets t = 1, which avoids
  // dividing by zero.
  float t = d > 0.0f ? Mathf::Clamp01((Time::time() - startTime) * currentSpeed / d) : 1.0f;
  Vector3 position = startPos + (c - startPos) * t;
  transform().SetPosition(position);

  Vector3 v = c - position;
  if (v.sqrMagnitude() < kNoHeading) return;
  Vector3 horizontal = Vector3(v.x, 0.0f, v.z).normalized();
  float horizontalSpeed = std::sqrt(curVelocity.x * curVelocity.x + curVelocity.z * curVelocity.z);
  // Pitch grows with measured horizontal speed: 35 units/s with a maximum of 70 and a tilt of 30
  // gives 15 degrees. A maximum of zero or less takes the full tilt instead of dividing by it.
  float pitch = maxHeliSpeed > 0.0f ? horizontalSpeed / maxHeliSpeed * maxNoseVerticalTiltAngle
                                    : maxNoseVerticalTiltAngle;
  pitch = Mathf::Clamp(pitch, 0.0f, std::max(0.0f, maxNoseVerticalTiltAngle));
  Quaternion goal = Quaternion::LookRotation(horizontal, Vector3::up()) *
                    Quaternion::AngleAxis(pitch, Vector3::right());
  // With tiltSpeed 2 at 60 frames per second, a step closes about 3% of the remaining angle, so
  // the turn slows as it nears the goal.
  transform().SetRotation(
      Quaternion::Slerp(transform().rotation(), goal, tiltSpeed * Time::deltaTime()));
}

void TrajectoryCreator::FallStep() {
  Vector3 p = transform().position();
  // The terrain is sampled only between heights 0 and 50; below 0 the aircraft counts as landed
  // whatever the terrain says. Once this holds, the position is no longer advanced and the wreck
  // stays put.
  if (p.y < kHighestGround && (p.y < 0.0f || CheckTouchTerrain())) {
    if (!fallen) {
      fallen = true;
      fallenStartTime = Time::time();
      CallType(kEngineControl, Value(false));
      if (explosionSoundControl && explosionSoundControl->audioSource)
        explosionSoundControl->audioSource->Play();
      if (soundControl) soundControl->StarStoptVolumeReducing(false);
      SetRotorMute(true);
    }
  } else {
    float dt = Time::deltaTime();
    // Velocity changes before position: from level flight, a step of 0.02 s gives -0.196 units/s
    // and a drop of about 0.004 units.
    savedVelocity.y -= gravity * dt;
    transform().SetPosition(p + savedVelocity * dt);
  }

  if (fallen && Time::time() - fallenStartTime > kWreckBurnSeconds) {
    fallen = false;
    fallenStartTime = 0.0f;
    CallType(kEngineControl, Value(true));
    CallType(kFireControl, Value(false));
    // Both flags are cleared together; with hitedFlag left up, a new flight would at once count as
    // another kill.
    inFreeFall = false;
    hitedFlag = false;
    Vector3 q = transform().position();
    transform().SetPosition(Vector3(q.x, 0.0f, q.z));
    savedVelocity = Vector3::zero();
    StopPlayback();
  }
}

}  // namespace cg
