// ParticleSystem.h -- CPU-simulated particle effects: fire, smoke, trails, puffs, explosions.
//
// The state is stepped each frame in Update with a cap on live particles for each system and
// one for all systems together, so the renderer can draw everything `particles()` holds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/render/Particle.h"
#include "platform/render/ParticleStore.h"

namespace cg {

enum class ParticleKind { Fire, Smoke, Trail, Puff, Explosion, Flame };

class ParticleSystem : public Behaviour {
  CG_COMPONENT(ParticleSystem)
 public:
  static constexpr int kMaxParticlesLimit = 10000;
  // Live particles of all systems together. Past it no system emits until some die: a frame
  // never holds more than the renderer draws in one, however many effects burn at once.
  static constexpr int kMaxLiveParticles = ParticleStore::kMaxLive;

  ParticleKind kind = ParticleKind::Smoke;
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;                  // seconds of emission per cycle
  float emissionRate = 10.0f;             // particles per second while emitting
  float emissionRateOverDistance = 0.0f;  // particles per unit the emitter moves (trails)
  int burstCount = 0;                     // emitted at once when a cycle starts
  float startLifetime = 2.0f;
  float startSpeed = 2.0f;
  float startSize = 1.0f;
  float endSizeMultiplier = 1.0f;  // size at the end of a life, relative to the start size
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);  // colour at the end of a life (fades by default)
  float spreadAngle = 25.0f;           // cone half-angle around the emitter's forward (+Z), degrees
  float shapeRadius = 0.0f;            // particles start within this radius of the emitter
  float gravityModifier = 0.0f;        // times 9.81 m/s^2 downwards
  float drag = 0.0f;                   // velocity lost per second, as a fraction
  float randomness = 0.2f;             // +- fraction applied to lifetime, speed and size
  bool simulateInWorldSpace = true;
  int maxParticles = 1000;       // clamped to kMaxParticlesLimit
  std::uint64_t randomSeed = 0;  // 0: seeded from the object's identity
  bool additive = false;         // blended additively (fire, flames, explosions)

  void Awake() override;
  void Update() override;

  // Starts (or restarts a stopped) emission; live particles are kept.
  void Play();
  // Stops emitting; live particles fade out unless clear is set.
  void Stop(bool clear = false);
  void Pause();
  void Clear();
  void Emit(int count);
  // Steps the simulation by dt seconds (Update calls it with the frame time).
  void Simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && !paused_ && emitting_; }
  bool isPaused() const { return paused_; }
  bool IsAlive() const { return isEmitting() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  ParticleStore::View particles() const { return particles_.view(); }
  float time() const { return cycleTime_; }
  // A particle's look now, from its age.
  float SizeOf(const Particle& p) const {
    return p.startSize * Mathf::LerpUnclamped(1.0f, endSizeMultiplier, p.normalizedAge());
  }
  Color ColorOf(const Particle& p) const {
    return Color::Lerp(startColor, endColor, p.normalizedAge());
  }
  // Live particles of all systems in the process, and room this one holds.
  static int liveParticles() { return ParticleStore::live(); }
  std::size_t heldParticles() const { return particles_.held(); }

  // Sets the fields to this kind's look (colours, sizes, speeds, lifetimes, blending).
  void ApplyKindDefaults(ParticleKind k);

  // Whether anything in this process draws particles (on unless a game without a window says
  // otherwise). Nothing but the renderer reads them, so an undrawn effect keeps its play state
  // and emits and steps nothing: a headless battle does not pay for smoke no one sees.
  static void SetDrawn(bool drawn);
  static bool drawn();

 private:
  void EmitOne(Vector3 origin, Quaternion rotation, Vector3 inheritVelocity);
  // Its own generator, so effects never shift the game's random sequence.
  float NextRandom();  // [0, 1)
  float Jitter(float v);

  ParticleStore particles_;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float emitAccumulator_ = 0.0f;
  float distanceAccumulator_ = 0.0f;
  bool hasLastPosition_ = false;
  Vector3 lastPosition_ = Vector3::zero();
  std::uint64_t rngState_ = 0;
};

}  // namespace cg
