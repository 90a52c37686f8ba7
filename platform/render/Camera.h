// Camera.h -- a perspective camera: field of view, clip planes and screen projections.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/physics/Ray.h"
#include "platform/render/Matrix4x4.h"

namespace cg {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
  CG_COMPONENT(Camera)
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  float depth = 0.0f;  // cameras draw from low depth to high
  // The scene's main camera: the one the game aims and hears through and shadows follow. A scene
  // builder marks it; without a mark the first camera is the main one.
  bool isMainCamera = false;

  // Width over height of the screen's render resolution.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // Pixels with the origin at the bottom left; z is the distance along the view direction,
  // negative for points behind the camera (x and y are then mirrored, as a projection gives).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // x, y in 0..1 over the screen, z as for WorldToScreenPoint.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // The inverse: a screen point (pixels) and a distance along the view direction.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // From the camera position through the screen point (pixels, origin bottom left).
  Ray ScreenPointToRay(Vector3 screen) const;

  // World to camera space (+Z forward), and camera space to GL clip space.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // The active and enabled camera marked isMainCamera, else the first active and enabled camera
  // of the active scene; nullptr when there is none.
  static Camera* main();
  // Every active and enabled camera of the active scene, in drawing order (depth).
  static std::vector<Camera*> allCameras();
};

}  // namespace cg
