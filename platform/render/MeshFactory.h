// MeshFactory.h -- procedural meshes for the game's models: primitives, fuselages, wings, terrain.
//
// Every shape is centred on its local origin unless a comment says otherwise; long shapes run
// along +Z (the model's forward), so an aircraft is built nose-forward.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace cg {

// One piece of a combined model: a mesh placed by a local transform, optionally recoloured.
struct MeshPart {
  std::shared_ptr<const Mesh> mesh;
  Vector3 position = Vector3::zero();
  Quaternion rotation = Quaternion::identity();
  Vector3 scale = Vector3::one();
  bool useColor = false;  // when set, every vertex of this part gets `color`
  Color color = Color::white();
};

class MeshFactory {
 public:
  static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
  // Along +Y, from -height/2 to +height/2.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f,
                                        int segments = 16);
  // Base at y = 0, apex at y = height.
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
  // A body of revolution along +Z: rounded nose, cylindrical middle, tapered tail.
  static std::shared_ptr<Mesh> Fuselage(float length = 10.0f, float radius = 0.6f,
                                        float noseFraction = 0.2f, float tailFraction = 0.3f,
                                        float tailRadiusFraction = 0.25f, int segments = 12);
  // A thin tapered plate in the XZ plane: span along X (centred), chord along Z, with the tip
  // swept back by `sweep` units.
  static std::shared_ptr<Mesh> Wing(float span = 10.0f, float rootChord = 3.0f,
                                    float tipChord = 1.0f, float thickness = 0.2f,
                                    float sweep = 1.0f);
  // A thin flat box in the XZ plane.
  static std::shared_ptr<Mesh> Plate(float width = 1.0f, float depth = 1.0f,
                                     float thickness = 0.05f);
  // A flat disc in the XZ plane facing +Y (both sides drawn), e.g. a spinning rotor's blur.
  static std::shared_ptr<Mesh> Disc(float radius = 1.0f, int segments = 24);
  // `blades` thin blades in the XZ plane radiating from the origin.
  static std::shared_ptr<Mesh> RotorBlades(float radius = 5.0f, float chord = 0.3f, int blades = 4);
  // A flat square of size x size in the XZ plane facing +Y.
  static std::shared_ptr<Mesh> Quad(float size = 1.0f);
  // A height grid: samplesX x samplesZ heights (row-major, x fastest) spread over sizeX x sizeZ
  // with the first sample at the local origin.
  static std::shared_ptr<Mesh> TerrainGrid(std::span<const float> heights, int samplesX,
                                           int samplesZ, float sizeX, float sizeZ);
  // All parts merged into one mesh (one draw call).
  static std::shared_ptr<Mesh> Combine(std::span<const MeshPart> parts);
};

}  // namespace cg
