// MainSceneMeshes.h -- small helpers shared by the battle scene's model builders.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"

namespace cg::scene_meshes {

using MeshPtr = std::shared_ptr<const Mesh>;

// One coloured piece of a combined model.
inline MeshPart Part(MeshPtr mesh, Vector3 position, Color color,
                     Quaternion rotation = Quaternion::identity(), Vector3 scale = Vector3::one()) {
  MeshPart p;
  p.mesh = std::move(mesh);
  p.position = position;
  p.rotation = rotation;
  p.scale = scale;
  p.useColor = true;
  p.color = color;
  return p;
}

// Cylinders and cones run along +Y; this lays one along +Z.
inline Quaternion AlongZ() {
  return Quaternion::Euler(90.0f, 0.0f, 0.0f);
}

inline GameObject& MeshChild(GameObject& parent, const std::string& name, MeshPtr mesh,
                             Vector3 position, Color color = Color::white()) {
  GameObject& g = parent.AddChild(name);
  g.transform().localPosition = position;
  auto& r = g.AddComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.color = color;
  return g;
}

}  // namespace cg::scene_meshes
