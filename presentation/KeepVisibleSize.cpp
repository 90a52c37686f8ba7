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
  started_ = true;
}

void KeepVisibleSize::LateUpdate() {
  const Camera* camera = Camera::main();
  if (!camera || !started_) return;
  const float distance = Vector3::Distance(camera->transform().position(), transform().position());
  const float halfView = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
  if (distance <= 0.0f || halfView <= 0.0f) return;
  const float pixelsPerUnit = static_cast<float>(Screen::height()) / (2.0f * halfView * distance);
  // The parent's scale (the model's) is part of the lamp's size on the screen.
  const Transform* parent = transform().parent();
  const float parentScale = parent ? std::fabs(parent->lossyScale().y) : 1.0f;
  const float pixels = 2.0f * radius * parentScale * std::fabs(builtScale_.y) * pixelsPerUnit;
  const float grow = pixels > 0.0f ? std::max(1.0f, minPixels / pixels) : 1.0f;
  const Vector3 want = builtScale_ * grow;
  if (!(transform().localScale == want)) transform().localScale = want;
}

}  // namespace cg
