// MainSceneEffects.cpp -- particle looks. Sizes are in metres at the battle's distances: a burst
// 600 m out must still read as a fireball on a phone.
#include "scenes/MainSceneEffects.h"

#include "battle/AircraftParts.h"
#include "names/SceneNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "presentation/ImpactEffect.h"
#include "presentation/SoundAtDistance.h"

namespace cg {

ParticleSystem& OneShotEffect(GameObject& parent, const std::string& name, int count, float size,
                              float speed, float lifetime, Color start, Color end, bool additive) {
  auto& p = parent.AddChild(name).AddComponent<ParticleSystem>();
  p.ApplyKindDefaults(ParticleKind::Puff);
  p.playOnAwake = false;
  p.looping = false;
  p.duration = 0.1f;
  p.emissionRate = 0.0f;
  p.burstCount = count;
  p.maxParticles = count * 2;
  p.startSize = size;
  p.startSpeed = speed;
  p.startLifetime = lifetime;
  p.startColor = start;
  p.endColor = end;
  p.additive = additive;
  p.spreadAngle = 180.0f;
  return p;
}

void BuildLaunchFlash(GameObject& rocketFire) {
  // The motor's flash, and the back-blast: a cloud of grey smoke thrown back from the tube.
  OneShotEffect(rocketFire, "LaunchFlash", 4, 1.6f, 1.0f, 0.12f, Color(1.0f, 0.9f, 0.6f, 1.0f),
                Color(1.0f, 0.5f, 0.1f, 0.0f), true);
  ParticleSystem& blast =
      OneShotEffect(rocketFire, "BackBlast", 26, 1.2f, 9.0f, 2.6f,
                    Color(0.78f, 0.76f, 0.72f, 0.75f), Color(0.85f, 0.84f, 0.82f, 0.0f), false);
  blast.spreadAngle = 30.0f;  // along the flame: backwards
  blast.endSizeMultiplier = 4.0f;
  blast.drag = 2.2f;
  blast.gravityModifier = -0.03f;
}

void StyleMissileTrail(ParticleSystem& trail) {
  // Thick and white by the missile, spreading and thinning for seconds after: the path of a
  // shot stays readable across the sky.
  trail.emissionRateOverDistance = 0.45f;
  trail.startLifetime = 7.0f;
  trail.startSize = 0.7f;
  trail.endSizeMultiplier = 6.0f;
  trail.startSpeed = 0.6f;
  trail.drag = 0.4f;
  trail.gravityModifier = -0.01f;
  trail.startColor = Color(0.95f, 0.95f, 0.93f, 0.6f);
  trail.endColor = Color(0.85f, 0.86f, 0.88f, 0.0f);
  trail.maxParticles = 2500;
}

void BuildMissileBurst(ParticleSystem& burst) {
  // The fireball itself.
  burst.burstCount = 34;
  burst.startSize = 17.0f;
  burst.endSizeMultiplier = 2.2f;
  burst.startSpeed = 18.0f;
  burst.startLifetime = 1.1f;
  burst.drag = 3.0f;
  burst.startColor = Color(1.0f, 0.62f, 0.18f, 0.95f);
  burst.endColor = Color(0.30f, 0.10f, 0.05f, 0.0f);
  burst.additive = false;  // a body of flame, not a glare: the flash does the glare
  GameObject& b = burst.gameObject();
  OneShotEffect(b, "Flash", 2, 30.0f, 0.0f, 0.12f, Color(1.0f, 0.96f, 0.8f, 1.0f),
                Color(1.0f, 0.7f, 0.3f, 0.0f), true);
  ParticleSystem& debris =
      OneShotEffect(b, "Debris", 26, 1.3f, 70.0f, 2.6f, Color(0.12f, 0.10f, 0.09f, 1.0f),
                    Color(0.2f, 0.18f, 0.16f, 0.0f), false);
  debris.gravityModifier = 1.0f;
  debris.drag = 0.6f;
  debris.endSizeMultiplier = 0.6f;
  ParticleSystem& sparks =
      OneShotEffect(b, "Sparks", 30, 1.6f, 55.0f, 1.1f, Color(1.0f, 0.85f, 0.4f, 1.0f),
                    Color(1.0f, 0.4f, 0.1f, 0.0f), true);
  sparks.gravityModifier = 0.8f;
  sparks.drag = 1.0f;
  ParticleSystem& smoke =
      OneShotEffect(b, "BurstSmoke", 18, 9.0f, 7.0f, 7.0f, Color(0.24f, 0.23f, 0.22f, 0.8f),
                    Color(0.45f, 0.45f, 0.45f, 0.0f), false);
  smoke.endSizeMultiplier = 3.2f;
  smoke.drag = 1.0f;
  smoke.gravityModifier = -0.02f;
  // The shock: heard where it happens, once sound has had time to cross the distance.
  GameObject& o = b.AddChild("BurstSound");
  auto& source = o.AddComponent<AudioSource>();
  source.clip = ClipLibrary::Get(ClipLibrary::kExplosion);
  source.volume = 1.0f;
  source.spatialBlend = 1.0f;
  source.minDistance = 250.0f;
  source.maxDistance = 8000.0f;
  o.AddComponent<SoundAtDistance>().audioSource = &source;
  b.SetActive(false);  // switched on by the burst
}

GameObject& BuildWreckFire(GameObject& parts, float size) {
  // Flames licking up from the airframe; emitted in the world, so a falling aircraft draws a
  // streak of fire and a column of black smoke behind it, and a wreck's smoke rises high.
  GameObject& fire = parts.AddChild(names::kFire);
  fire.transform().localRotation = Quaternion::Euler(-90.0f, 0.0f, 0.0f);
  auto& flames = fire.AddComponent<ParticleSystem>();
  flames.ApplyKindDefaults(ParticleKind::Fire);
  flames.emissionRate = 60.0f;
  flames.startSize = 3.0f * size;
  flames.startSpeed = 3.0f * size;
  flames.shapeRadius = 0.8f * size;
  flames.startLifetime = 1.1f;
  flames.maxParticles = 400;
  GameObject& smokeObject = fire.AddChild("FireSmoke");
  smokeObject.transform().localPosition = Vector3(0, 0, 1.5f * size);
  auto& smoke = smokeObject.AddComponent<ParticleSystem>();
  smoke.ApplyKindDefaults(ParticleKind::Smoke);
  smoke.emissionRate = 22.0f;
  smoke.startSize = 3.5f * size;
  smoke.endSizeMultiplier = 5.0f;
  smoke.startSpeed = 4.0f * size;
  smoke.startLifetime = 9.0f;
  smoke.gravityModifier = -0.08f;
  smoke.drag = 0.25f;
  smoke.spreadAngle = 14.0f;
  smoke.startColor = Color(0.09f, 0.08f, 0.08f, 0.9f);
  smoke.endColor = Color(0.35f, 0.34f, 0.33f, 0.0f);
  smoke.maxParticles = 400;
  // The impact: a ring of dust and a burst of flame where it hits the ground.
  GameObject& impact = fire.AddChild("Impact");
  impact.AddComponent<ImpactEffect>();
  ParticleSystem& dust =
      OneShotEffect(impact, "Dust", 30, 4.0f * size, 14.0f * size, 4.5f,
                    Color(0.55f, 0.48f, 0.36f, 0.85f), Color(0.62f, 0.57f, 0.48f, 0.0f), false);
  dust.endSizeMultiplier = 3.5f;
  dust.drag = 1.6f;
  ParticleSystem& ball =
      OneShotEffect(impact, "Fireball", 18, 4.0f * size, 9.0f * size, 1.2f,
                    Color(1.0f, 0.72f, 0.3f, 1.0f), Color(0.6f, 0.15f, 0.05f, 0.0f), true);
  ball.endSizeMultiplier = 2.2f;
  ball.drag = 2.5f;
  ball.gravityModifier = -0.1f;
  fire.SetActive(false);
  return fire;
}

}  // namespace cg
