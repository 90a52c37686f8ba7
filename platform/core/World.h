// World.h -- the frame loop: time, physics steps, the active scene and the engine's systems.
//
// One frame, always in this order: poll input; advance time; zero or more physics steps;
// Start for behaviours that have not started; Update; resume routines; LateUpdate; destroy
// what was queued; render; switch scene if a load completed and its activation is allowed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace cg {

struct TimeState {
  double time = 0.0;  // game time: sum of frame times since the scene started
  double realtimeSinceStartup = 0.0;
  float deltaTime = 0.0f;          // frame time = real frame time x time scale
  float unscaledDeltaTime = 0.0f;  // real frame time, at most maximumDeltaTime
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.333f;
  double fixedAccumulator = 0.0;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
};

// Engine services hook into the frame here. Every method is optional.
class FrameListener {
 public:
  virtual ~FrameListener() = default;
  virtual void OnPollInput(class World&) {}
  virtual void OnBeforeRender(class World&) {}  // after LateUpdate and destroys: audio, UI state
  virtual void OnRender(class World&) {}
  virtual void OnEndFrame(class World&) {}  // scene loading steps and the scene switch
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world behaviours see (the last one created that still lives).
  static World& Current();
  static World* CurrentOrNull();

  // The clock is the world's own: Step advances it, and the time scale is the one thing
  // others set.
  const TimeState& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }

  // One frame of `realSeconds` of real time.
  void Step(double realSeconds);

  Scene* activeScene() const { return active_.get(); }
  // A new, inert scene (for loading in the background); Activate it with SwitchTo.
  std::unique_ptr<Scene> NewScene(std::string name);
  // Replaces the active scene at once: the old one is destroyed, the new one activated and
  // game time restarts at 0. Do not call it from inside a frame; the loader calls it from
  // OnEndFrame.
  Scene& SwitchTo(std::unique_ptr<Scene> scene);
  // Shortcut for tests and builders: a new empty scene, active at once.
  Scene& CreateActiveScene(std::string name);

  void AddListener(FrameListener* listener);
  void RemoveListener(FrameListener* listener);

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  void CallListener(FrameListener* l, void (FrameListener::*phase)(World&), const char* phaseName);

  TimeState time_;
  std::unique_ptr<Scene> active_;
  std::vector<FrameListener*> listeners_;
  bool quitRequested_ = false;
  World* previous_ = nullptr;
};

// The current world's time, read from anywhere without a world at hand: behaviours ask for it
// in every hook.
class Time {
 public:
  static float time() { return static_cast<float>(World::Current().time().time); }
  static double timeAsDouble() { return World::Current().time().time; }
  static float deltaTime() { return World::Current().time().deltaTime; }
  static float unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
  static float timeScale() { return World::Current().time().timeScale; }
  static void SetTimeScale(float scale) { World::Current().SetTimeScale(scale); }
  static float fixedDeltaTime() { return World::Current().time().fixedDeltaTime; }
  static float realtimeSinceStartup() {
    return static_cast<float>(World::Current().time().realtimeSinceStartup);
  }
  static std::int64_t frameCount() { return World::Current().time().frameCount; }
};

}  // namespace cg
