// ParticleSystem.cpp -- emission, ageing and motion of particles on the CPU.
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace cg {

// Steps particle effects on the CPU: each update ages and moves the living particles, then emits
// new ones by elapsed time, by distance travelled and in bursts. Play resets the cycle and fires
// the first burst, Simulate advances it, and every emission path ends in EmitOne, which checks
// both particle caps and draws the random start values. Emitting and playing are separate states,
// so a one-shot effect can stop emitting yet stay playing until its last particle dies. The
// process-wide drawn flag is tested in Update and Emit, not in Simulate itself.
CG_REFLECT(ParticleSystem, CG_FIELD(enabled), CG_FIELD(kind), CG_FIELD(playOnAwake),
           CG_FIELD(looping), CG_FIELD(duration), CG_FIELD(emissionRate),
           CG_FIELD(emissionRateOverDistance), CG_FIELD(burstCount), CG_FIELD(startLifetime),
           CG_FIELD(startSpeed), CG_FIELD(startSize), CG_FIELD(endSizeMultiplier),
           CG_FIELD(startColor), CG_FIELD(endColor), CG_FIELD(spreadAngle), CG_FIELD(shapeRadius),
           CG_FIELD(gravityModifier), CG_FIELD(drag), CG_FIELD(randomness),
           CG_FIELD(simulateInWorldSpace), CG_FIELD(maxParticles), CG_FIELD(randomSeed),
           CG_FIELD(additive), CG_OP(Play), CG_OP(Pause), CG_OP(Clear), CG_OP(Emit))

namespace {
// Seeds handed out in creation order keep a replayed run's effects identical.
std::uint64_t NextAutoSeed() {
  static std::uint64_t counter = 0;
  // The counter is raised before the multiply, so the first seed is the constant itself and not 0.
  // The multiplier is odd, so no two counter values give the same seed modulo 2^64.
  return 0x9E3779B97F4A7C15ull * ++counter;
}
}  // namespace

float ParticleSystem::NextRandom() {
  // Zero means not yet seeded: xorshift would stay at zero forever, and a nonzero state never
  // reaches it. The seed is taken at the first draw, so changing randomSeed after that does not
  // affect the sequence.
  if (rngState_ == 0) {
    rngState_ = randomSeed != 0 ? randomSeed : NextAutoSeed();
    if (rngState_ == 0) rngState_ = 1;
  }
  // xorshift64*
  rngState_ ^= rngState_ >> 12;
  rngState_ ^= rngState_ << 25;
  rngState_ ^= rngState_ >> 27;
  std::uint64_t r = rngState_ * 0x2545F4914F6CDD1Dull;
  // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
  // never returned.
  return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

float ParticleSystem::Jitter(float v) {
  // A randomness of 0.2 scales v by about 0.8 to 1.2. The clamp to 1 keeps the factor from going
  // negative, and one number is drawn even at 0, so later draws do not shift.
  return v * (1.0f + Mathf::Clamp01(randomness) * (2.0f * NextRandom() - 1.0f));
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

namespace {
bool g_drawn = true;
}  // namespace

void ParticleSystem::SetDrawn(bool drawn) {
  g_drawn = drawn;
}

bool ParticleSystem::drawn() {
  return g_drawn;
}

void ParticleSystem::Update() {
  // Cycle time stands still too, so an undrawn one-shot effect stays playing instead of running
  // out.
  if (!g_drawn) return;
  World* w = World::CurrentOrNull();
  if (w) Simulate(w->time().deltaTime);
}

void ParticleSystem::Play() {
  paused_ = false;
  // A system still emitting is only resumed and keeps its cycle time. One that has finished
  // emitting but still has living particles starts a new cycle, burst included.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0f;
  emitAccumulator_ = 0.0f;
  distanceAccumulator_ = 0.0f;
  // Forgetting the old position keeps a restarted trail from filling the gap the emitter crossed
  // while stopped.
  hasLastPosition_ = false;
  if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  paused_ = false;
  if (clear) Clear();
}

void ParticleSystem::Pause() {
  if (playing_) paused_ = true;
}

void ParticleSystem::Clear() {
  particles_.Clear();
}

// Ignores the play state, so a stopped or paused system can still emit; a count of zero or less
// adds nothing.
void ParticleSystem::Emit(int count) {
  if (!g_drawn) return;
  Vector3 origin = Vector3::zero();
  Quaternion rotation = Quaternion::identity();
  // A system in its own space places particles relative to itself: its world pose is not asked.
  if (attached() && simulateInWorldSpace) {
    origin = transform().position();
    rotation = transform().rotation();
  }
  for (int i = 0; i < count; ++i)
    EmitOne(origin, rotation, Vector3::zero());
}

void ParticleSystem::EmitOne(Vector3 origin, Quaternion rotation, Vector3 inheritVelocity) {
  // Clamping before the cast matters: a negative maxParticles must become 0, not a huge unsigned
  // number.
  const auto cap = static_cast<std::size_t>(std::clamp(maxParticles, 0, kMaxParticlesLimit));
  // Checked before any random draw, so a refused particle leaves the generator's sequence
  // untouched.
  if (particles_.size() >= cap || liveParticles() >= kMaxLiveParticles) return;
  // A direction within the cone about +Z, uniform over the cap of the sphere.
  float spread = Mathf::Clamp(spreadAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
  // Equal steps of height on a sphere cover equal areas, so the cosine is drawn evenly rather than
  // the angle. A spread of 180 gives -1 to 1, the whole sphere; 0 gives exactly +Z.
  float cosT = 1.0f - NextRandom() * (1.0f - std::cos(spread));
  float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  float phi = 2.0f * Mathf::PI * NextRandom();
  Vector3 dir(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
  Vector3 offset = Vector3::zero();
  if (shapeRadius > 0.0f) {
    Vector3 r(2 * NextRandom() - 1, 2 * NextRandom() - 1, 2 * NextRandom() - 1);
    // Volume grows with the cube of the radius, so the cube root keeps particles from crowding the
    // centre: a draw of 0.125 lands at half of shapeRadius.
    offset = r.normalized() * (shapeRadius * std::cbrt(NextRandom()));
  }
  Particle p;
  float speed = Jitter(startSpeed);
  if (simulateInWorldSpace) {
    p.position = origin + rotation * offset;
    p.velocity = rotation * dir * speed + inheritVelocity;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  p.startSize = std::max(0.0f, Jitter(startSize));
  p.rotation = 360.0f * NextRandom();
  // The floor covers a zero or negative startLifetime; such a particle dies once its age reaches a
  // millisecond.
  p.lifetime = std::max(1e-3f, Jitter(startLifetime));
  particles_.Add(p, cap);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f || paused_) return;
  // Age and move the living.
  Vector3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
  // A drag of 1.5 over 0.02 s keeps 0.97 of the velocity. Without the floor, a step with drag * dt
  // above 1 would reverse it.
  float keep = std::max(0.0f, 1.0f - drag * dt);
  // One pass: the living move up over the dead, in order.
  const Vector3 fall = gravity * dt;
  // Runs before emission, so the dead free room under the caps and particles born in this step
  // start at age 0.
  particles_.Retain([&](Particle& p) {
    p.age += dt;
    if (p.age >= p.lifetime) return false;
    // The position below uses the velocity already updated here, and drag also scales the gravity
    // just added.
    p.velocity = (p.velocity + fall) * keep;
    p.position += p.velocity * dt;
    return true;
  });

  if (playing_ && emitting_) {
    // Only world-space particles start at the emitter's world pose, and only trails measure how
    // far it moved: a glint in its own space reads neither, so the chain above it is not walked.
    const bool needOrigin = attached() && (simulateInWorldSpace || emissionRateOverDistance > 0.0f);
    Vector3 origin = Vector3::zero();
    Quaternion rotation = Quaternion::identity();
    if (needOrigin) origin = transform().position();
    if (attached() && simulateInWorldSpace) rotation = transform().rotation();
    // The fraction left over is carried to the next step. At 10 per second and 0.016 s steps, 0.16
    // is added each time, so the seventh step reaches 1.12, emits one and keeps 0.12.
    emitAccumulator_ += std::max(0.0f, emissionRate) * dt;
    int n = static_cast<int>(emitAccumulator_);
    emitAccumulator_ -= static_cast<float>(n);
    for (int i = 0; i < n; ++i)
      EmitOne(origin, rotation, Vector3::zero());
    // Trails: spread the new particles along the path the emitter moved this frame.
    if (emissionRateOverDistance > 0.0f && hasLastPosition_) {
      float moved = Vector3::Distance(origin, lastPosition_);
      distanceAccumulator_ += moved * emissionRateOverDistance;
      int m = static_cast<int>(distanceAccumulator_);
      distanceAccumulator_ -= static_cast<float>(m);
      for (int i = 0; i < m; ++i) {
        // With m = 4 the fractions are 0.25, 0.5, 0.75 and 1: the last particle sits at the
        // emitter, and none is placed on the previous position.
        float f = (static_cast<float>(i) + 1.0f) / static_cast<float>(m);
        Vector3 at = simulateInWorldSpace ? Vector3::Lerp(lastPosition_, origin, f) : origin;
        EmitOne(at, rotation, Vector3::zero());
      }
    }
    lastPosition_ = origin;
    // Without needOrigin the origin is only a placeholder zero, so it must not serve as the start
    // of a measured path.
    hasLastPosition_ = needOrigin;

    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
      if (looping && duration > 0.0f) {
        // One long step may span several cycles: a time of 5 with a duration of 2 ends at 1, and
        // only one burst follows. The duration check above keeps this loop finite.
        while (cycleTime_ >= duration)
          cycleTime_ -= duration;
        if (burstCount > 0) Emit(burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::ApplyKindDefaults(ParticleKind k) {
  kind = k;
  // These resets clear what an earlier kind may have set, since the cases list only what differs
  // from them. Fields such as maxParticles and randomness keep their values. Living particles
  // change size and colour at once, because both are computed from these fields.
  looping = true;
  duration = 5.0f;
  emissionRateOverDistance = 0.0f;
  burstCount = 0;
  drag = 0.0f;
  shapeRadius = 0.0f;
  additive = false;
  switch (k) {
    case ParticleKind::Fire:
      emissionRate = 30.0f, startLifetime = 1.0f, startSpeed = 2.0f, startSize = 1.5f;
      endSizeMultiplier = 0.3f, spreadAngle = 15.0f, gravityModifier = -0.2f, shapeRadius = 0.3f;
      startColor = Color(1.0f, 0.6f, 0.15f, 1.0f), endColor = Color(0.4f, 0.1f, 0.05f, 0.0f);
      additive = true;
      break;
    case ParticleKind::Smoke:
      emissionRate = 10.0f, startLifetime = 4.0f, startSpeed = 2.0f, startSize = 2.0f;
      endSizeMultiplier = 3.0f, spreadAngle = 20.0f, gravityModifier = -0.05f, drag = 0.3f;
      startColor = Color(0.25f, 0.25f, 0.25f, 0.8f), endColor = Color(0.5f, 0.5f, 0.5f, 0.0f);
      break;
    case ParticleKind::Trail:
      emissionRate = 0.0f, emissionRateOverDistance = 1.0f, startLifetime = 3.0f, startSpeed = 0.3f;
      startSize = 0.8f, endSizeMultiplier = 4.0f, spreadAngle = 180.0f, gravityModifier = 0.0f;
      startColor = Color(0.9f, 0.9f, 0.9f, 0.7f), endColor = Color(0.8f, 0.8f, 0.8f, 0.0f);
      break;
    case ParticleKind::Puff:
      looping = false, duration = 0.5f, emissionRate = 0.0f, burstCount = 8, startLifetime = 1.0f;
      startSpeed = 3.0f, startSize = 0.8f, endSizeMultiplier = 2.5f, spreadAngle = 180.0f;
      gravityModifier = 0.0f, drag = 1.5f;
      startColor = Color(0.85f, 0.85f, 0.85f, 0.9f), endColor = Color(0.7f, 0.7f, 0.7f, 0.0f);
      break;
    case ParticleKind::Explosion:
      looping = false, duration = 1.0f, emissionRate = 0.0f, burstCount = 40, startLifetime = 1.2f;
      startSpeed = 15.0f, startSize = 3.0f, endSizeMultiplier = 2.0f, spreadAngle = 180.0f;
      gravityModifier = 0.1f, drag = 2.0f;
      startColor = Color(1.0f, 0.8f, 0.3f, 1.0f), endColor = Color(0.3f, 0.2f, 0.1f, 0.0f);
      additive = true;
      break;
    case ParticleKind::Flame:
      // About 60 * 0.15 = 9 particles live at a time, each travelling roughly 20 * 0.15 = 3 units.
      emissionRate = 60.0f, startLifetime = 0.15f, startSpeed = 20.0f, startSize = 0.8f;
      endSizeMultiplier = 0.2f, spreadAngle = 5.0f, gravityModifier = 0.0f;
      startColor = Color(1.0f, 0.75f, 0.35f, 1.0f), endColor = Color(1.0f, 0.2f, 0.0f, 0.0f);
      additive = true;
      break;
  }
}

}  // namespace cg
