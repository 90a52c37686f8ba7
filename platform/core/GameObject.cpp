// GameObject.cpp -- hierarchy, active flags and component attachment.
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace cg {

// Keeps a tree of scene objects in which each parent owns its children and the scene owns the
// roots, while parent_ is a plain back pointer. Changes of name, activity, parent or components
// are made here and passed on to the scene, which does the registering and awakening. Whether an
// object is active in the hierarchy is stored, not computed on demand, so SetActive and SetParent
// both push it down the subtree through UpdateActiveInHierarchy, then awaken the subtree if it
// went from inactive to active.
GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {
  ++treeVersion_;
}

void GameObject::SetName(std::string name) {
  if (name == name_) return;
  // Must run while name_ still holds the old name; RememberName then sees the new one.
  scene_->ForgetName(*this);
  name_ = std::move(name);
  scene_->RememberName(*this);
}

GameObject::~GameObject() {
  ++treeVersion_;
  scene_->ForgetName(*this);
  // Children first, then our own components, so every behaviour still sees its object while
  // it unregisters.
  while (!children_.empty())
    children_.pop_back();
  while (!components_.empty())
    components_.pop_back();
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent the hierarchy flag stays false, so nothing awakens here; activating
  // that ancestor later awakens the whole subtree.
  bool wasActive = activeInHierarchy_;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
  if (!wasActive && activeInHierarchy_ && scene_->activated()) scene_->AwakenSubtree(*this);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool was = activeInHierarchy_;
  activeInHierarchy_ = parentActive && activeSelf_;
  if (was != activeInHierarchy_) {
    ++activeVersion_;
    scene_->RefreshBehavioursOf(*this);
  }
  for (auto& c : children_)
    c->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Takes the first child matching each path part and never backtracks: with two children "A" of
// which only the second holds "B", "A/B" gives nullptr. An empty path also gives nullptr, while
// "A/" finds "A".
GameObject* GameObject::FindChild(std::string_view nameOrPath) const {
  const GameObject* at = this;
  while (!nameOrPath.empty()) {
    std::size_t slash = nameOrPath.find('/');
    std::string_view part = nameOrPath.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    nameOrPath.remove_prefix(slash + 1);
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject& GameObject::AddChild(std::string name) {
  return scene_->CreateObject(std::move(name), this);
}

// Hands ownership to the caller: dropping the result destroys this object and its subtree.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
    Log::Error("Cannot parent " + path() + " under its own descendant " + newParent->path());
    return;
  }
  if (newParent && &newParent->scene() != scene_) {
    Log::Error("Cannot move " + path() + " into another scene");
    return;
  }
  // World values depend on the parent chain, so they are read before detaching.
  Vector3 pos = transform_.position();
  Quaternion rot = transform_.rotation();
  Vector3 scale = transform_.lossyScale();
  bool wasActive = activeInHierarchy_;
  ++treeVersion_;
  std::unique_ptr<GameObject> self = DetachFromParent();
  parent_ = newParent;
  (newParent ? newParent->children_ : scene_->roots_).push_back(std::move(self));
  transform_.MarkChanged();  // a new chain of parents: world values kept below are stale
  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
    // Local scale is world scale divided by the new parent's, per axis: 6 under a parent of 2
    // becomes 3. An axis where the parent has 0 takes the world value undivided.
    Vector3 ps = newParent ? newParent->transform_.lossyScale() : Vector3::one();
    transform_.localScale = {ps.x != 0 ? scale.x / ps.x : scale.x,
                             ps.y != 0 ? scale.y / ps.y : scale.y,
                             ps.z != 0 ? scale.z / ps.z : scale.z};
  }
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
  if (!wasActive && activeInHierarchy_ && scene_->activated()) scene_->AwakenSubtree(*this);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

// Also 0 when the object is not in its list.
std::size_t GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  Attach(std::move(component), true);
  return ref;
}

void GameObject::Attach(std::unique_ptr<Component> c, bool awaken) {
  // The owner and type id are set before the scene or ComponentCast sees the component, since the
  // cast caches its answer by that id.
  c->gameObject_ = this;
  c->typeId_ = c->Type().id();
  Component* raw = c.get();
  components_.push_back(std::move(c));
  ++treeVersion_;
  scene_->RememberComponent(*raw);
  if (auto* b = ComponentCast<Behaviour>(raw)) {
    scene_->Register(*b);
    if (awaken && scene_->activated() && activeInHierarchy_) scene_->Awaken(*b);
  }
}

// Destroys the component, leaving c dangling; a pointer not held here is ignored.
void GameObject::RemoveComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  components_.erase(it);
  ++treeVersion_;
}

Component* GameObject::GetComponent(std::string_view className) const {
  for (const auto& c : components_)
    if (c->Type().name() == className) return c.get();
  return nullptr;
}

std::string GameObject::Dump() const {
  std::string s =
      path() + (activeSelf_ ? "" : " (inactive)") + " at " + ToString(transform_.position());
  for (const auto& c : components_)
    s += "\n  " + c->Dump();
  return s;
}

}  // namespace cg
