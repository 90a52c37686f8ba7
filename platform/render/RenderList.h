// RenderList.h -- what one frame draws: the scene's enabled render components on active
// objects, taken from the scene's lists of components by class (no walk of the tree) and put in
// hierarchy order, the order a walk would meet them in and the order drawing depends on.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace cg {

class Camera;
class Component;
class GameObject;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class Scene;
class Sky;
class Terrain;

// Puts components of one scene in hierarchy order (depth first, an object's components before
// its children). Each component's key is its object's places among its siblings from the root
// down, then its place on the object; each place is found once per Reset, so ordering N
// components costs their depth, not a walk of every object.
class HierarchyOrder {
 public:
  // Forgets the places found: the scene may have changed since.
  void Reset(const Scene& scene);
  template <class T>
  void Sort(std::vector<T*>& list) {
    if (list.size() < 2) return;
    entries_.clear();
    keys_.clear();
    for (T* t : list)
      AddEntry(t, *t);
    SortEntries();
    for (std::size_t i = 0; i < list.size(); ++i)
      list[i] = static_cast<T*>(entries_[i].item);
  }

 private:
  void AddEntry(void* item, const Component& c);
  void SortEntries();
  std::uint32_t Place(const GameObject& g);

  const Scene* scene_ = nullptr;
  std::unordered_map<const GameObject*, std::uint32_t> place_;  // 1 + index among siblings
  std::vector<std::uint32_t> keys_;
  std::vector<const GameObject*> chain_;
  struct Entry {
    void* item;
    std::uint32_t first, count;  // the key in keys_
  };
  std::vector<Entry> entries_;
};

struct RenderList {
  std::vector<Camera*> cameras;              // by depth; hierarchy order among equal depths
  std::vector<MeshRenderer*> meshRenderers;  // with a mesh
  std::vector<Terrain*> terrains;
  std::vector<LineRenderer*> lines;        // with two points or more
  std::vector<ParticleSystem*> particles;  // with live particles
  Light* light = nullptr;                  // the first in hierarchy order
  Sky* sky = nullptr;                      // the first in hierarchy order

  // Fills the lists afresh from the scene as it is now.
  void Gather(const Scene& scene);

 private:
  HierarchyOrder order_;
};

}  // namespace cg
