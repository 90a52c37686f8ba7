// RenderList.cpp -- the frame's render components from the scene's per-class lists, in
// hierarchy order.
#include "platform/render/RenderList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sky.h"
#include "platform/render/Terrain.h"

namespace cg {

void HierarchyOrder::Reset(const Scene& scene) {
  scene_ = &scene;
  place_.clear();
}

std::uint32_t HierarchyOrder::Place(const GameObject& g) {
  auto it = place_.find(&g);
  if (it != place_.end()) return it->second;
  // All siblings at once: the next one asked for is most likely one of them.
  const GameObject* parent = g.parent();
  const auto& siblings = parent ? parent->children() : scene_->roots();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    place_[siblings[i].get()] = static_cast<std::uint32_t>(i + 1);
  return place_[&g];
}

void HierarchyOrder::AddEntry(void* item, const Component& c) {
  // Places start at 1 so that the 0 before the component's own place sorts an object's
  // components before all of its children.
  auto first = static_cast<std::uint32_t>(keys_.size());
  chain_.clear();
  for (const GameObject* g = &c.gameObject(); g; g = g->parent())
    chain_.push_back(g);
  for (auto g = chain_.rbegin(); g != chain_.rend(); ++g)
    keys_.push_back(Place(**g));
  keys_.push_back(0);
  const auto& components = c.gameObject().components();
  std::uint32_t index = 0;
  while (index < components.size() && components[index].get() != &c)
    ++index;
  keys_.push_back(index);
  entries_.push_back({item, first, static_cast<std::uint32_t>(keys_.size()) - first});
}

void HierarchyOrder::SortEntries() {
  const std::uint32_t* k = keys_.data();
  // No key is a prefix of another, so this is the walk's order exactly.
  std::sort(entries_.begin(), entries_.end(), [k](const Entry& a, const Entry& b) {
    return std::lexicographical_compare(k + a.first, k + a.first + a.count, k + b.first,
                                        k + b.first + b.count);
  });
}

namespace {

// Every enabled T on an active object that `keep` accepts, in hierarchy order.
template <class T, class Keep>
void Collect(const Scene& scene, HierarchyOrder& order, std::vector<T*>& out, Keep keep) {
  out.clear();
  scene.ForEachComponentOfType<T>([&](T* t) {
    if (t->enabled && t->gameObject().activeInHierarchy() && keep(*t)) out.push_back(t);
  });
  order.Sort(out);
}

}  // namespace

void RenderList::Gather(const Scene& scene) {
  order_.Reset(scene);
  auto any = [](const auto&) { return true; };
  Collect(scene, order_, cameras, any);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  Collect(scene, order_, meshRenderers, [](const MeshRenderer& r) { return r.mesh != nullptr; });
  Collect(scene, order_, terrains, any);
  Collect(scene, order_, lines, [](const LineRenderer& l) { return l.positionCount() >= 2; });
  Collect(scene, order_, particles, [](const ParticleSystem& p) { return p.particleCount() > 0; });
  std::vector<Light*> lights;
  Collect(scene, order_, lights, any);
  light = lights.empty() ? nullptr : lights.front();
  std::vector<Sky*> skies;
  Collect(scene, order_, skies, any);
  sky = skies.empty() ? nullptr : skies.front();
}

}  // namespace cg
