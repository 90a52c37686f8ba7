// RenderList.h -- what one frame draws: the scene's enabled render components on active objects,
// in hierarchy order (depth first, an object's components before its children), the order a
// walk of the tree meets them in and the order drawing depends on.
//
// The order is found by one walk when the tree's shape has changed since the last frame
// (GameObject::treeVersion) and kept otherwise, so a frame in which nothing was made, destroyed
// or moved costs a pass over the kept lists, reading their active and enabled flags.
#pragma once

#include <cstdint>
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

class RenderList {
 public:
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
  void Walk(const GameObject& g);
  // Which of the lists a component belongs in, decided once per class (derived classes count
  // as their render base).
  std::uint8_t KindsOf(Component& c);
  enum : std::uint8_t {
    kCamera = 1,
    kMeshRenderer = 2,
    kTerrain = 4,
    kLine = 8,
    kParticles = 16,
    kLight = 32,
    kSky = 64,
    kKnown = 128,  // set on every decided class, so 0 means "not asked yet"
  };
  std::vector<std::uint8_t> kinds_;  // by class id

  // Every one in the scene, inactive and disabled ones included, in hierarchy order, as of
  // treeVersion_ of scene_.
  const Scene* scene_ = nullptr;
  std::uint64_t treeVersion_ = 0;
  std::vector<Camera*> allCameras_;
  std::vector<MeshRenderer*> allMeshRenderers_;
  std::vector<Terrain*> allTerrains_;
  std::vector<LineRenderer*> allLines_;
  std::vector<ParticleSystem*> allParticles_;
  std::vector<Light*> allLights_;
  std::vector<Sky*> allSkies_;
};

}  // namespace cg
