// World.cpp -- the frame loop.
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneFrame.h"

namespace cg {

namespace {
// Runs a world's frames: Step lets listeners poll input, advances the clock, drives the active
// scene through its phases, then lets listeners render and end the frame. Scene code and listeners
// read the same time_, so its values are set before the scene runs. Worlds nest: g_current names
// the one in use, and a new world remembers the one it displaced.
World* g_current = nullptr;
}

World::World() : previous_(g_current) {
  g_current = this;
}

World::~World() {
  // The scene goes first, while Current() can still give this world to code run by the teardown.
  active_.reset();
  if (g_current == this) g_current = previous_;
}

void World::CallListener(FrameListener* l, void (FrameListener::*phase)(World&),
                         const char* phaseName) {
  // Walking a copy: a listener removed earlier in this frame is not called again.
  if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) return;
  // An engine service that throws is taken out of the frame, as a behaviour is disabled.
  RunCatching([&] { (l->*phase)(*this); },
              [&](std::string_view what) {
                Log::Error(std::string(phaseName) + " of a frame listener threw: " +
                           std::string(what) + "; the listener is removed");
                RemoveListener(l);
              });
}

World& World::Current() {
  assert(g_current && "no World exists");
  return *g_current;
}
World* World::CurrentOrNull() {
  return g_current;
}

std::unique_ptr<Scene> World::NewScene(std::string name) {
  return std::make_unique<Scene>(this, std::move(name));
}

Scene& World::SwitchTo(std::unique_ptr<Scene> scene) {
  // Emptying active_ first means the old scene's teardown sees no active scene; a move assignment
  // alone would already show it the new one.
  active_.reset();
  active_ = std::move(scene);
  time_.time = 0.0;
  time_.fixedAccumulator = 0.0;
  SceneFrame::Activate(*active_);
  return *active_;
}

Scene& World::CreateActiveScene(std::string name) {
  return SwitchTo(NewScene(std::move(name)));
}

void World::AddListener(FrameListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}
void World::RemoveListener(FrameListener* listener) {
  std::erase(listeners_, listener);
}

void World::Step(double realSeconds) {
  if (realSeconds < 0.0) realSeconds = 0.0;
  // Listeners may remove themselves; walk a copy.
  std::vector<FrameListener*> listeners = listeners_;
  for (FrameListener* l : listeners)
    CallListener(l, &FrameListener::OnPollInput, "OnPollInput");

  // A long stall is cut for game time only: for 1.0 s at the default limit and scale, time grows
  // by 0.333 but realtimeSinceStartup by 1.0.
  float real =
      static_cast<float>(std::min(realSeconds, static_cast<double>(time_.maximumDeltaTime)));
  time_.unscaledDeltaTime = real;
  time_.deltaTime = real * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.realtimeSinceStartup += realSeconds;
  time_.frameCount++;

  if (Scene* s = active_.get()) {
    time_.fixedAccumulator += time_.deltaTime;
    float frameDelta = time_.deltaTime;
    // A little slack so that a frame of exactly one step is not lost to rounding.
    while (time_.fixedAccumulator >= time_.fixedDeltaTime - 1e-7) {
      // With steps of 0.02, a frame of 0.05 runs two and leaves 0.01; the next such frame has 0.06
      // and runs three. fixedDeltaTime must be positive for the loop to end.
      time_.fixedAccumulator -= time_.fixedDeltaTime;
      time_.inFixedStep = true;
      time_.deltaTime = time_.fixedDeltaTime;
      SceneFrame::RunFixedUpdate(*s);
      time_.inFixedStep = false;
      // Update and the later hooks need the frame's time, not the step's.
      time_.deltaTime = frameDelta;
    }
    SceneFrame::RunStart(*s);
    SceneFrame::RunUpdate(*s);
    SceneFrame::RunRoutines(*s);
    SceneFrame::RunLateUpdate(*s);
    SceneFrame::FlushDestroyed(*s);
  }
  // Copied again so that listeners added during the scene's work join this frame's render phases.
  listeners = listeners_;
  for (FrameListener* l : listeners)
    CallListener(l, &FrameListener::OnBeforeRender, "OnBeforeRender");
  for (FrameListener* l : listeners)
    CallListener(l, &FrameListener::OnRender, "OnRender");
  for (FrameListener* l : listeners)
    CallListener(l, &FrameListener::OnEndFrame, "OnEndFrame");
}

}  // namespace cg
