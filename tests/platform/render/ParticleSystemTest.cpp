// ParticleSystemTest.cpp -- emission, lifetimes, bursts, the particle cap and simulation space.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"

namespace cg {
namespace {

// Runs particle systems in a fresh world, either by calling Simulate on one component or by
// stepping the whole world through Run. Make turns randomness off so that counts and looks can be
// worked out by hand. With playOnAwake false it also stops and clears the system, so a test can
// set the fields before it calls Play.
class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem& Make(bool playOnAwake = true) {
    GameObject& go = scene_->CreateObject("Fx");
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.randomness = 0.0f;
    ps.playOnAwake = playOnAwake;
    if (!playOnAwake) ps.Stop(true);  // Awake ran with the default
    return ps;
  }
  void Run(double seconds, double dt = 0.05) {
    // Adding dt repeatedly can end a hair below the target, and the small margin keeps that from
    // causing an extra step: 0.5 s at 0.05 gives ten.
    for (double t = 0; t < seconds - 1e-9; t += dt)
      world_.Step(dt);
  }
  World world_;
  Scene* scene_ = &world_.CreateActiveScene("Test");
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
  ParticleSystem& ps = Make(false);
  ps.emissionRate = 10.0f;
  ps.startLifetime = 1.0f;
  ps.Play();
  EXPECT_TRUE(ps.isPlaying());
  for (int i = 0; i < 5; ++i)
    ps.Simulate(0.1f);
  // Ten a second over steps of 0.1 s is one particle a step, so five steps give five.
  EXPECT_EQ(ps.particleCount(), 5);
  for (int i = 0; i < 20; ++i)
    ps.Simulate(0.1f);
  EXPECT_EQ(ps.particleCount(), 10);  // steady state: rate x lifetime
  for (const Particle& p : ps.particles())
    EXPECT_LT(p.age, p.lifetime);

  ps.Stop();
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_GT(ps.particleCount(), 0);  // the living fade out
  // Eleven steps make 1.1 s, longer than the 1 s lifetime, so even the youngest particle is gone.
  for (int i = 0; i < 11; ++i)
    ps.Simulate(0.1f);
  EXPECT_EQ(ps.particleCount(), 0);
  ps.Play();
  ps.Simulate(0.1f);
  // With true, Stop removes the living at once instead of letting them fade.
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndStepsWithGameTime) {
  ParticleSystem& ps = Make(true);
  ps.emissionRate = 20.0f;
  EXPECT_TRUE(ps.isPlaying());
  Run(0.5);
  // 20 a second for 0.5 s gives ten; the tolerance allows for a fraction carried over between
  // steps.
  EXPECT_NEAR(ps.particleCount(), 10, 1);
  world_.SetTimeScale(0.0f);  // paused game: frozen effects
  int before = ps.particleCount();
  Run(0.5);
  EXPECT_EQ(ps.particleCount(), before);
}

TEST_F(ParticleSystemTest, OneShotBurstFinishesAndStopsPlaying) {
  ParticleSystem& ps = Make(false);
  ps.ApplyKindDefaults(ParticleKind::Explosion);
  // Set again after the defaults, in case the kind brings its own randomness.
  ps.randomness = 0.0f;
  ps.Play();
  // The burst comes out in Play itself, before any time has passed.
  EXPECT_EQ(ps.particleCount(), ps.burstCount);
  Run(ps.duration + 0.05);
  EXPECT_FALSE(ps.isEmitting());
  Run(ps.startLifetime + 0.1);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, CountIsBounded) {
  ParticleSystem& ps = Make(false);
  // One step of 0.1 s asks for a million particles, far above both caps tested here.
  ps.emissionRate = 1e7f;
  ps.startLifetime = 100.0f;
  ps.maxParticles = 500;
  ps.Play();
  ps.Simulate(0.1f);
  EXPECT_EQ(ps.particleCount(), 500);
  // Raising the field does not lift the fixed limit, which now decides the count.
  ps.maxParticles = 1 << 30;
  ps.Simulate(0.1f);
  EXPECT_EQ(ps.particleCount(), ParticleSystem::kMaxParticlesLimit);
}

TEST_F(ParticleSystemTest, AllSystemsTogetherStayWithinTheLiveBudget) {
  const int before = ParticleSystem::liveParticles();
  // If the budget is a whole multiple of the limit, the division gives the number of systems that
  // fill it, and the two extra ones find no room.
  const int systems = ParticleSystem::kMaxLiveParticles / ParticleSystem::kMaxParticlesLimit + 2;
  std::vector<ParticleSystem*> all;
  for (int i = 0; i < systems; ++i) {
    ParticleSystem& ps = Make(false);
    ps.emissionRate = 1e7f;
    // Long enough for particles to outlive both steps of 0.1 s, so room comes free only through
    // Stop or destruction.
    ps.startLifetime = 1.0f;
    ps.maxParticles = ParticleSystem::kMaxParticlesLimit;
    ps.Play();
    all.push_back(&ps);
  }
  Run(0.1, 0.1);
  EXPECT_EQ(ParticleSystem::liveParticles(), ParticleSystem::kMaxLiveParticles);
  int counted = 0;
  for (ParticleSystem* ps : all)
    counted += ps->particleCount();
  EXPECT_EQ(counted, ParticleSystem::kMaxLiveParticles - before);
  EXPECT_EQ(all.back()->particleCount(), 0);  // the budget ran out before its turn

  // The budget holds for a copy too; room freed by one system goes to the next in line, and a
  // destroyed system gives its particles back.
  GameObject& copy = scene_->Instantiate(all[1]->gameObject());
  // The source is full, so a copy that brought its particles along would push the total over the
  // budget.
  EXPECT_EQ(copy.GetComponent<ParticleSystem>()->particleCount(), 0);
  all.front()->Stop(true);
  Run(0.1, 0.1);
  EXPECT_EQ(ParticleSystem::liveParticles(), ParticleSystem::kMaxLiveParticles);
  // The last but one had been left empty; the front system's share now goes to it.
  EXPECT_EQ(all[all.size() - 2]->particleCount(), ParticleSystem::kMaxParticlesLimit);
  scene_->DestroyImmediate(&copy);
  for (ParticleSystem* ps : all)
    scene_->DestroyImmediate(&ps->gameObject());
  EXPECT_EQ(ParticleSystem::liveParticles(), before);
}

TEST_F(ParticleSystemTest, RoomFollowsTheLivingAndTheLookFollowsTheAge) {
  ParticleSystem& ps = Make(false);
  ps.burstCount = 1000;
  ps.maxParticles = 1000;
  ps.emissionRate = 0.0f;
  ps.startLifetime = 1.0f;
  ps.startSize = 2.0f;
  ps.endSizeMultiplier = 3.0f;
  ps.startColor = Color(1, 0, 0, 1);
  ps.endColor = Color(0, 0, 1, 0);
  ps.Play();
  EXPECT_EQ(ps.particleCount(), 1000);
  EXPECT_EQ(ps.heldParticles(), 1000u);  // whole blocks, none spare
  // A burst without further emission gives all particles the same age, so the first stands for the
  // rest.
  const Particle& first = ps.particles()[0];
  EXPECT_FLOAT_EQ(ps.SizeOf(first), 2.0f);
  EXPECT_EQ(ps.ColorOf(first), Color(1, 0, 0, 1));
  ps.Simulate(0.5f);
  const Particle& half = ps.particles()[0];
  // At half the lifetime the size multiplier is halfway from 1 to 3, so 2.0 * 2 = 4; the colour is
  // likewise the mean of start and end, alpha included.
  EXPECT_FLOAT_EQ(ps.SizeOf(half), 4.0f);
  EXPECT_EQ(ps.ColorOf(half), Color(0.5f, 0, 0.5f, 0.5f));

  ps.Simulate(0.6f);  // all die
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_EQ(ps.heldParticles(), 0u);  // the peak's room given back
  // Emit works directly, though the rate is zero and the store has given up its room.
  ps.Emit(3);
  EXPECT_EQ(ps.particleCount(), 3);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
  ParticleSystem& world = Make(false);
  ParticleSystem& local = Make(false);
  for (ParticleSystem* ps : {&world, &local}) {
    ps->startSpeed = 0.0f;
    ps->burstCount = 1;
    ps->emissionRate = 0.0f;
    ps->startLifetime = 10.0f;
  }
  local.simulateInWorldSpace = false;
  // The bursts must be out before the emitters move, or both particles would start at the new
  // place.
  world.Play();
  local.Play();
  world.transform().SetPosition({100, 0, 0});
  local.transform().SetPosition({100, 0, 0});
  world.Simulate(0.1f);
  local.Simulate(0.1f);
  // This position is in world space, so the particle has stayed at the origin, 100 units behind
  // its emitter.
  EXPECT_EQ(world.particles()[0].position, Vector3::zero());
  EXPECT_EQ(local.particles()[0].position, Vector3::zero());  // relative to the emitter
}

TEST_F(ParticleSystemTest, TrailsEmitByDistanceAndSeedsRepeat) {
  ParticleSystem& ps = Make(false);
  ps.ApplyKindDefaults(ParticleKind::Trail);
  ps.emissionRateOverDistance = 2.0f;
  ps.Play();
  // A step without movement emits nothing; the next covers 10 units at 2 particles a unit, which
  // makes 20.
  ps.Simulate(0.1f);
  EXPECT_EQ(ps.particleCount(), 0);
  ps.transform().SetPosition({0, 0, 10});
  ps.Simulate(0.1f);
  EXPECT_EQ(ps.particleCount(), 20);

  ParticleSystem& a = Make(false);
  ParticleSystem& b = Make(false);
  a.randomSeed = b.randomSeed = 42;
  // Make left randomness at zero, where equal velocities would say nothing about the seeds.
  a.randomness = b.randomness = 0.5f;
  a.Emit(5);
  b.Emit(5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
}

TEST_F(ParticleSystemTest, TemplatesCopyTheirSettings) {
  ParticleSystem& ps = Make(false);
  ps.ApplyKindDefaults(ParticleKind::Fire);
  GameObject& copy = scene_->Instantiate(ps.gameObject());
  auto* c = copy.GetComponent<ParticleSystem>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, ParticleKind::Fire);
  EXPECT_TRUE(c->additive);
  // Sets the field by its name on the copy, which shows that a copied component still answers to
  // reflection.
  EXPECT_TRUE(c->SetField("emissionRate", Value(5.0f)));
  EXPECT_FLOAT_EQ(c->emissionRate, 5.0f);
}

}  // namespace
}  // namespace cg
