// GameObject.h -- a named node of a scene: transform, active flag, children and components.
//
// Objects are created through their scene (Scene::CreateObject, AddChild, Instantiate) and
// owned by it; everyone else holds a Ref<GameObject>.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace cg {

class Scene;

class GameObject final : public Object {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  // "Root/Child/Grandchild".
  std::string path() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t index) const { return children_.at(index).get(); }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // A direct child by exact name, inactive ones included; "a/b" walks a path of children.
  GameObject* FindChild(std::string_view nameOrPath) const;
  GameObject& AddChild(std::string name);
  // Moves this object under newParent (nullptr: the scene root), keeping its world position,
  // rotation and scale unless worldPositionStays is false.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  bool IsChildOf(const GameObject& ancestor) const;
  std::size_t siblingIndex() const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c), true);
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // The first component whose class is registered under this name.
  Component* GetComponent(std::string_view className) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  std::string Dump() const;

  // Moves on whenever the shape of any scene's tree changes: an object made, destroyed or given
  // a new parent, a component added or removed (never for the active or enabled flags). What a
  // service found in hierarchy order holds until it moves on. Main thread only, like scenes.
  static std::uint64_t treeVersion() { return treeVersion_; }
  // Moves on whenever an object of any scene becomes active or inactive in its hierarchy.
  static std::uint64_t activeVersion() { return activeVersion_; }

 private:
  friend class Scene;
  friend class SceneFrame;
  void Attach(std::unique_ptr<Component> c, bool awaken);
  void RemoveComponent(Component* c);
  void UpdateActiveInHierarchy(bool parentActive);
  std::unique_ptr<GameObject> DetachFromParent();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (const auto& ch : children_)
      ch->CollectInChildren(out, includeInactive);
  }

  static inline std::uint64_t treeVersion_ = 1;
  static inline std::uint64_t activeVersion_ = 1;
  Scene* scene_;
  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  std::uint32_t nameSlot_ = 0xffffffffu;  // index in the scene's list of this name
  GameObject* parent_ = nullptr;
  Transform transform_{this};
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace cg
