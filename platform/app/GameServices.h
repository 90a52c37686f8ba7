// GameServices.h -- the engine services every running game needs, set up in one place so the
// windowed and the headless game cannot drift apart.
#pragma once

namespace cg {

class World;
class InputBackend;
class AudioBackend;

// Input polled from `input`, the UI event system (so clicks, taps and typing reach widgets),
// sound through `audio` (nullptr: the null backend) and HTTP answers handed to the game at the
// start of each frame. Neither backend is owned; both must outlive UninstallGameServices.
void InstallGameServices(World& world, InputBackend* input, AudioBackend* audio);
// Undoes InstallGameServices (the HTTP pump stays: it is harmless and shared).
void UninstallGameServices(World& world);

}  // namespace cg
