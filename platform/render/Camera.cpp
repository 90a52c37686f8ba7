// Camera.cpp -- projections between the world and the screen, and finding the main camera.
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"

namespace cg {

// Maps points between world space, the 0..1 viewport and screen pixels, and picks cameras out of
// the active scene. The projections share one model: the tangent of half the vertical field of
// view, with aspect widening x. Screen size and the camera's transform are read on each call, so
// results follow a resize or a move at once. The static lookups search the scene anew per call and
// cope with there being no world or scene.
CG_REFLECT(Camera, CG_FIELD(enabled), CG_FIELD(fieldOfView), CG_FIELD(nearClipPlane),
           CG_FIELD(farClipPlane), CG_FIELD(backgroundColor), CG_FIELD(clearFlags), CG_FIELD(depth),
           CG_FIELD(isMainCamera))

namespace {
// Keeps the projection finite for points on the camera plane.
constexpr float kMinDepth = 1e-6f;

// The clamp matches the one in projectionMatrix, so picking agrees with what is drawn. It keeps
// the tangent positive and finite; 60 degrees gives tan(30) = 0.577.
float TanHalfFov(float fov) {
  float f = Mathf::Clamp(fov, 0.01f, 179.0f);
  return std::tan(f * Mathf::Deg2Rad * 0.5f);
}
}  // namespace

// At least 1, as is the height, because aspect and the screen conversions divide by them.
int Camera::pixelWidth() const {
  return std::max(1, Screen::width());
}
int Camera::pixelHeight() const {
  return std::max(1, Screen::height());
}
float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = transform();
  Vector3 local = Quaternion::Inverse(t.rotation().normalized()) * (world - t.position());
  float z = local.z;
  // Only the divisor is kept off zero, with its sign, so points behind stay mirrored; the returned
  // z is the true depth.
  float w = std::fabs(z) < kMinDepth ? (z < 0 ? -kMinDepth : kMinDepth) : z;
  float th = TanHalfFov(fieldOfView);
  // With a 90 degree field of view th is 1, so local y = 5 at z = 10 gives ndcY 0.5 and viewport y
  // 0.75.
  float ndcX = local.x / (w * th * aspect());
  float ndcY = local.y / (w * th);
  return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  float th = TanHalfFov(fieldOfView);
  float ndcX = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  float ndcY = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  // Multiplying by the depth undoes the divide in WorldToViewportPoint; a depth of 0 gives the
  // camera's position.
  Vector3 local(ndcX * th * aspect() * screen.z, ndcY * th * screen.z, screen.z);
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  float th = TanHalfFov(fieldOfView);
  float ndcX = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  float ndcY = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  Vector3 dir =
      (transform().rotation() * Vector3(ndcX * th * aspect(), ndcY * th, 1.0f)).normalized();
  // Starts on the near plane, as a picking ray should.
  Vector3 origin = ScreenToWorldPoint(Vector3(screen.x, screen.y, nearClipPlane));
  return Ray(origin, dir);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  return Matrix4x4::LookAlong(t.position(), t.rotation().normalized());
}

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 0.01f, 179.0f), aspect(), nearClipPlane,
                                farClipPlane);
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  World* world = World::CurrentOrNull();
  Scene* scene = world ? world->activeScene() : nullptr;
  if (!scene) return out;
  for (Camera* c : scene->FindObjectsOfType<Camera>())
    if (c->enabled) out.push_back(c);
  // Stable, so cameras of equal depth keep the order in which the scene listed them.
  std::stable_sort(out.begin(), out.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::main() {
  World* world = World::CurrentOrNull();
  Scene* scene = world ? world->activeScene() : nullptr;
  if (!scene) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : scene->FindObjectsOfType<Camera>()) {
    if (!c->enabled) continue;
    // A marked camera wins at once, even after an unmarked one was seen; the fallback needs the
    // whole list searched.
    if (c->isMainCamera) return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace cg
