// Scene.h -- one scene's objects, its behaviours in creation order and its routines.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
  // Both answer from the scene's lists of components by class, in hierarchy order (depth
  // first, an object's components before its children), active objects only unless
  // includeInactive: no walk of the tree.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* best = nullptr;
    ForEachRegistered<T>([&](T* t) {
      if (!includeInactive && !t->gameObject().activeInHierarchy()) return;
      if (!best || HierarchyBefore(*t, *best)) best = t;
    });
    return best;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachRegistered<T>([&](T* t) {
      if (includeInactive || t->gameObject().activeInHierarchy()) out.push_back(t);
    });
    if (out.size() > kSortLimit) {
      // Many: one walk in hierarchy order is cheaper than sorting them.
      out.clear();
      for (const auto& r : roots_)
        r->CollectInChildren(out, includeInactive);
    } else if (out.size() > 1) {
      std::sort(out.begin(), out.end(),
                [this](const T* a, const T* b) { return HierarchyBefore(*a, *b); });
    }
    return out;
  }
  // Every attached component of exactly this class (not of classes derived from it), in no
  // particular order, inactive ones included. For engine services that visit them all.
  const std::vector<Component*>& ComponentsOfClass(const TypeInfo& type) const {
    static const std::vector<Component*> none;
    return type.id() < byType_.size() ? byType_[type.id()] : none;
  }
  // f(T*) for every attached component that is a T, inactive ones included, in no particular
  // order; f must not add or remove components.
  template <class T, class F>
  void ForEachComponentOfType(F&& f) const {
    ForEachRegistered<T>(f);
  }
  // Whether a comes before b in hierarchy order.
  bool HierarchyBefore(const Component& a, const Component& b) const;
  bool ObjectBefore(const GameObject& a, const GameObject& b) const;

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

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Component;
  friend class SceneFrame;  // the frame phases and routine bookkeeping (SceneFrame.h)
  static constexpr std::size_t kSortLimit = 32;
  template <class T, class F>
  void ForEachRegistered(F&& f) const {
    if constexpr (std::is_base_of_v<Component, T>) {
      // The classes that are a T are found once per types stamp, not on every call.
      using IsA = detail::ComponentIsA<std::remove_cv_t<T>>;
      if (IsA::idsStamp != typesStamp_) {
        IsA::ids.clear();
        for (std::size_t id = 1; id < byType_.size(); ++id)
          if (!byType_[id].empty() &&
              IsA::TestId(static_cast<std::uint32_t>(id), *byType_[id].front()))
            IsA::ids.push_back(static_cast<std::uint32_t>(id));
        IsA::idsStamp = typesStamp_;
      }
      for (std::uint32_t id : IsA::ids)
        for (Component* c : byType_[id])
          f(static_cast<T*>(c));
    } else {
      for (std::size_t id = 1; id < byType_.size(); ++id)
        for (Component* c : byType_[id])
          if (T* t = dynamic_cast<T*>(c)) f(t);
    }
  }
  void RememberName(GameObject& g);
  void ForgetName(GameObject& g);
  void RememberComponent(Component& c);
  void ForgetComponent(Component& c);
  void Register(Behaviour& b);
  void Unregister(Behaviour& b);
  // The frame lists: which passes a behaviour is in follows from its state (registered,
  // awoken, started, on an active object, hooks it overrides); this puts it there.
  void Refresh(Behaviour& b);
  void RefreshBehavioursOf(GameObject& g);
  unsigned char WantedLists(const Behaviour& b) const;
  void CheckFrameLists() const;
  void AwakenSubtree(GameObject& root);
  void Awaken(Behaviour& b);
  std::unique_ptr<GameObject> CloneTree(const GameObject& src, GameObject* parent,
                                        RemapTable& table, std::vector<Component*>& cloned);
  void CallOnDestroy(GameObject& root);
  bool Resume(const std::shared_ptr<RoutineState>& s);
  RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutinesOf(const Behaviour& owner);

  World* world_;
  std::string name_;
  bool activated_ = false;
  bool tearingDown_ = false;
  // Attached components by class id; each knows its slot, so leaving costs no search.
  std::vector<std::vector<Component*>> byType_;
  // New, unique in the process, whenever a class gets its first component in this scene (and
  // at creation): the by-class searches' answers found under an older stamp may miss it.
  std::uint64_t typesStamp_ = NewTypesStamp();
  static std::uint64_t NewTypesStamp();
  mutable std::vector<const GameObject*> chainScratch_[2];
  mutable std::vector<GameObject*> findScratch_;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  // Objects by exact name, for Find; each knows its slot.
  std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Behaviour*> behaviours_;  // creation order; nullptr where one was destroyed
  // One bit per slot of behaviours_ for each pass: set for the behaviours that pass runs, so
  // it visits those only, in creation order, and never an inactive, finished or hook-less one.
  // Whether each is enabled is read as the pass reaches it.
  enum FrameList : unsigned char { kListStart, kListFixedUpdate, kListUpdate, kListLateUpdate };
  static constexpr std::size_t kFrameLists = 4;
  std::vector<std::uint64_t> frameLists_[kFrameLists];
  std::size_t liveBehaviours_ = 0;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace cg
