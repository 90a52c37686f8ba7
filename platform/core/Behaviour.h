// Behaviour.h -- a component with frame hooks and routines.
//
// Hooks: Awake (at creation or copy, if active; else when first activated), Start (once,
// before the first Update, when first active), Update, FixedUpdate (each 0.02 s physics step
// of game time), LateUpdate, OnDestroy. Only enabled behaviours on objects active in the
// hierarchy tick.
#pragma once

#include <string_view>

#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace cg {

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), enabled(o.enabled) {}
  ~Behaviour() override;

  bool enabled = true;
  bool isActiveAndEnabled() const {
    return enabled && attached() && gameObject().activeInHierarchy();
  }

  // A class that does not override Update, FixedUpdate or LateUpdate costs nothing in that
  // pass: its type record says so (CG_REFLECT reads it from the class), and the frame skips it.
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}

  // Runs the routine at once up to its first wait. An empty handle (and a warning) when this
  // object is inactive, since such a routine would be stopped straight away.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();
  // Calls the operation named `op` after `delay` seconds of game time; a delay of 0 or less
  // calls it on the next frame.
  void Invoke(std::string_view op, float delay);

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class Scene;
  friend class SceneFrame;
  friend class GameObject;
  bool awoken_ = false;
  bool started_ = false;
  bool registered_ = false;
  unsigned char inLists_ = 0;  // the scene's frame lists that hold this one (Scene::FrameList)
  std::size_t slot_ = 0;       // index in the scene's creation-order list
};

}  // namespace cg
