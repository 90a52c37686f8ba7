// KeepVisibleSize.cpp -- the lamp's scale from its distance to the camera.
#include "presentation/KeepVisibleSize.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

namespace cg {

CG_REFLECT(KeepVisibleSize, CG_FIELD(radius), CG_FIELD(minPixels))

void KeepVisibleSize::Start() {
  builtScale_ = transform().localScale;
  // The model's scale above the lamp is part of its size on the screen; it never changes.
  const Transform* parent = transform().parent();
  parentScale_ = parent ? std::fabs(parent->lossyScale().y) : 1.0f;
  // The lamps of a wave take their turns over the frames between looks.
  static int started = 0;
  countdown_ = started++ % kFramesPerLook;
  started_ = true;
}

void KeepVisibleSize::LateUpdate() {
  if (!started_ || countdown_-- > 0) return;
  countdown_ = kFramesPerLook - 1;
  if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = Camera::main();
  const Camera* camera = camera_.get();
  if (!camera) return;
  const float distance = Vector3::Distance(camera->transform().position(), transform().position());
  const float halfView = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
  if (distance <= 0.0f || halfView <= 0.0f) return;
  const float pixelsPerUnit = static_cast<float>(Screen::height()) / (2.0f * halfView * distance);
  const float pixels = 2.0f * radius * parentScale_ * std::fabs(builtScale_.y) * pixelsPerUnit;
  const float grow = pixels > 0.0f ? std::max(1.0f, minPixels / pixels) : 1.0f;
  // A new scale moves the lamp's whole subtree: written only when it changes by more than a
  // few percent, as a lamp's distance changes slowly.
  if (std::fabs(grow - grow_) <= grow_ * kSlack) return;
  grow_ = grow;
  transform().localScale = builtScale_ * grow;
}

}  // namespace cg
