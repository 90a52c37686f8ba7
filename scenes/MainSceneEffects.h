// MainSceneEffects.h -- the battle's fire and smoke: a missile's launch flash, trail and burst,
// a hit aircraft's flames and smoke as it falls and burns on the ground, the impact's dust.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace cg {

// A one-shot effect: `count` particles at once each time it is played.
ParticleSystem& OneShotEffect(GameObject& parent, const std::string& name, int count, float size,
                              float speed, float lifetime, Color start, Color end, bool additive);

// Children of the missile's motor flame, played with it: the flash and the back-blast.
void BuildLaunchFlash(GameObject& rocketFire);
// The missile's smoke trail, lingering and thinning.
void StyleMissileTrail(ParticleSystem& trail);
// Under the burst effect: fireball, flash, debris, smoke and the burst's sound.
void BuildMissileBurst(ParticleSystem& burst);
// The fire effect child (named as the type behaviours look it up) with its smoke, sized to
// the airframe; and the dust and flames its impact throws up.
GameObject& BuildWreckFire(GameObject& parts, float size);

}  // namespace cg
