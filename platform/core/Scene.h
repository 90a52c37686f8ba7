// Scene.h -- one scene's objects, its behaviours in creation order and its routines.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace cg {

class World;

class Scene {
 public:
  Scene(World* world, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  World& world() const { return *world_; }
  // Behaviours get Awake only once their scene is activated (a scene being loaded in the
  // background is built but inert).
  bool activated() const { return activated_; }

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // The first active object with this exact name, in hierarchy order. A path "a/b/c" finds
  // the active root-or-descendant "a" first, then walks direct children.
  GameObject* Find(std::string_view nameOrPath) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& r : roots_)
      if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& r : roots_)
      r->CollectInChildren(out, includeInactive);
    return out;
  }

  // Copies the original's subtree with all components and field values. References into the
  // copied subtree are redirected to the copy; others keep their targets. Behaviours of the
  // copy get Awake at once and Start before their first Update.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                          GameObject* parent = nullptr);

  // Deferred to the end of the frame; the object and its subtree leave the scene then.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // At once, for teardown and tests. Never call it from the object's own hooks.
  void DestroyImmediate(GameObject* object);

  std::size_t objectCount() const;
  std::size_t behaviourCount() const { return liveBehaviours_; }

  // Frame phases, called by the World in order.
  void Activate();
  void RunFixedUpdate();
  void RunStart();
  void RunUpdate();
  void RunRoutines();
  void RunLateUpdate();
  void FlushDestroyed();

  // Routine bookkeeping, used by Behaviour.
  RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutinesOf(const Behaviour& owner);

 private:
  friend class GameObject;
  friend class Behaviour;
  void Register(Behaviour& b);
  void Unregister(Behaviour& b);
  void AwakenSubtree(GameObject& root);
  void Awaken(Behaviour& b);
  std::unique_ptr<GameObject> CloneTree(const GameObject& src, GameObject* parent,
                                        RemapTable& table, std::vector<Component*>& cloned);
  void CallOnDestroy(GameObject& root);
  bool Resume(const std::shared_ptr<RoutineState>& s);

  World* world_;
  std::string name_;
  bool activated_ = false;
  bool tearingDown_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Behaviour*> behaviours_;  // creation order; nullptr where one was destroyed
  std::size_t liveBehaviours_ = 0;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace cg
