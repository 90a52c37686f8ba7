// SceneFrame.h -- the engine's door into a scene's frame: the phases the World runs, in order.
//
// Only the World may call them (everything here is private to it), so no behaviour or service
// can run a pass out of turn. One frame: Activate once, then per frame zero or more
// RunFixedUpdate, RunStart, RunUpdate, RunRoutines, RunLateUpdate, FlushDestroyed.
#pragma once

namespace cg {

class Scene;
class World;

class SceneFrame {
  friend class World;

  // Awake for the active behaviours built while the scene was inert.
  static void Activate(Scene& scene);
  static void RunFixedUpdate(Scene& scene);
  // Start for those not started, also for those a Start creates, as they come.
  static void RunStart(Scene& scene);
  static void RunUpdate(Scene& scene);
  static void RunRoutines(Scene& scene);
  static void RunLateUpdate(Scene& scene);
  // The destroys queued in this frame, then the lists' upkeep.
  static void FlushDestroyed(Scene& scene);
};

}  // namespace cg
