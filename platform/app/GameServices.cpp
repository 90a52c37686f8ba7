// GameServices.cpp -- one set-up of input, UI routing, sound and HTTP delivery for a game world.
#include "platform/app/GameServices.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/io/HttpPump.h"
#include "platform/ui/EventSystem.h"

namespace cg {

void InstallGameServices(World& world, InputBackend* input, AudioBackend* audio) {
  InstallInput(world, input);
  InstallUi(world);
  InstallAudio(world, audio);
  InstallHttpPump(world);
}

void UninstallGameServices(World& world) {
  UninstallAudio(world);
  EventSystem::Instance().Uninstall(world);
  UninstallInput(world);
}

}  // namespace cg
