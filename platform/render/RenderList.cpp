// RenderList.cpp -- the frame's render components in hierarchy order, walked for only when the
// tree's shape changed.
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

namespace {

// The enabled ones on active objects that `keep` accepts, in the kept order.
template <class T, class Keep>
void Filter(const std::vector<T*>& all, std::vector<T*>& out, Keep keep) {
  // Clearing keeps the vector's capacity, so refilling it each frame seldom allocates.
  out.clear();
  for (T* t : all)
    if (t->enabled && t->gameObject().activeInHierarchy() && keep(*t)) out.push_back(t);
}

template <class T>
T* First(const std::vector<T*>& all) {
  // The first match in hierarchy order wins; null when there is none.
  for (T* t : all)
    if (t->enabled && t->gameObject().activeInHierarchy()) return t;
  return nullptr;
}

}  // namespace

std::uint8_t RenderList::KindsOf(Component& c) {
  std::uint32_t id = c.typeId();
  // The casts depend only on the component's type, so their result is cached by type id. An entry
  // of 0 means not examined yet.
  if (id < kinds_.size() && kinds_[id] != 0) return kinds_[id];
  std::uint8_t k = kKnown;
  if (ComponentCast<Camera>(&c)) k |= kCamera;
  if (ComponentCast<MeshRenderer>(&c)) k |= kMeshRenderer;
  if (ComponentCast<Terrain>(&c)) k |= kTerrain;
  if (ComponentCast<LineRenderer>(&c)) k |= kLine;
  if (ComponentCast<ParticleSystem>(&c)) k |= kParticles;
  if (ComponentCast<Light>(&c)) k |= kLight;
  if (ComponentCast<Sky>(&c)) k |= kSky;
  // Id 0 is never cached, so such a component goes through the casts on each walk.
  if (id != 0) {
    if (id >= kinds_.size()) kinds_.resize(id + 1, 0);
    kinds_[id] = k;
  }
  return k;
}

void RenderList::Walk(const GameObject& g) {
  for (const auto& c : g.components()) {
    Component* p = c.get();
    std::uint8_t k = KindsOf(*p);
    if (k == kKnown) continue;  // most components draw nothing
    // KindsOf has already checked the type, so a static_cast is enough. Disabled components are
    // listed too, since Gather tests that on each call.
    if (k & kCamera) allCameras_.push_back(static_cast<Camera*>(p));
    if (k & kMeshRenderer) allMeshRenderers_.push_back(static_cast<MeshRenderer*>(p));
    if (k & kTerrain) allTerrains_.push_back(static_cast<Terrain*>(p));
    if (k & kLine) allLines_.push_back(static_cast<LineRenderer*>(p));
    if (k & kParticles) allParticles_.push_back(static_cast<ParticleSystem*>(p));
    if (k & kLight) allLights_.push_back(static_cast<Light*>(p));
    if (k & kSky) allSkies_.push_back(static_cast<Sky*>(p));
  }
  // Depth first, parents before their children, which gives the lists their hierarchy order.
  for (const auto& child : g.children())
    Walk(*child);
}

void RenderList::Gather(const Scene& scene) {
  // The lists hold raw pointers between calls, so they rely on treeVersion changing whenever a
  // component or object is added or removed.
  if (&scene != scene_ || GameObject::treeVersion() != treeVersion_) {
    scene_ = &scene;
    treeVersion_ = GameObject::treeVersion();
    allCameras_.clear();
    allMeshRenderers_.clear();
    allTerrains_.clear();
    allLines_.clear();
    allParticles_.clear();
    allLights_.clear();
    allSkies_.clear();
    for (const auto& root : scene.roots())
      Walk(*root);
  }
  auto any = [](const auto&) { return true; };
  Filter(allCameras_, cameras, any);
  // Lower depth comes first, and the stable sort keeps cameras of equal depth in hierarchy order.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // A mesh, a line's points or a particle count can change without a new tree version, so these
  // tests run on every call, not in Walk.
  Filter(allMeshRenderers_, meshRenderers, [](const MeshRenderer& r) { return r.mesh != nullptr; });
  Filter(allTerrains_, terrains, any);
  Filter(allLines_, lines, [](const LineRenderer& l) { return l.positionCount() >= 2; });
  Filter(allParticles_, particles, [](const ParticleSystem& p) { return p.particleCount() > 0; });
  light = First(allLights_);
  sky = First(allSkies_);
}

}  // namespace cg
