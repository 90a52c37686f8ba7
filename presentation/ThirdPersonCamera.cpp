// ThirdPersonCamera.cpp -- orbit by the right mouse button, zoom by the wheel, once set up.
#include "presentation/ThirdPersonCamera.h"

#include <charconv>

#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "presentation/CameraCommand.h"

namespace cg {

// Turns the parent object as the pivot of an orbit and slides a child view along the pivot's local
// z axis. CameraSetUpFunc must run first: it reads the settings, places the child and sets
// CaminItialized, without which Update does nothing. From then on, Update turns the pivot while
// the right button is held and passes the wheel to the zoom each frame. Both steps read the same
// public fields that the command text fills, so a later text changes the feel at once.
void ThirdPersonCamera::GetValuesFromString(std::string ActString) {
  for (const auto& [key, value] : CameraCommand::Parse(ActString)) {
    float* target = key == "sensitivity" ? &sensitivity
                    : key == "zoomSpeed" ? &zoomSpeed
                    : key == "startZoom" ? &startZoom
                    : key == "minZoom"   ? &minZoom
                    : key == "maxZoom"   ? &maxZoom
                                         : nullptr;
    if (!target) continue;
    float parsed = 0.0f;
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "2.5x", which would otherwise pass as 2.5. The field then keeps its earlier value and the
    // remaining pairs are still read.
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // A caller's bad number is reported, not thrown through the frame loop.
    if (error != std::errc() || end != value.data() + value.size()) {
      Log::Error("Failed to parse data for " + key + ": " + value);
      continue;
    }
    *target = parsed;
  }
}

void ThirdPersonCamera::CameraSetUpFunc(std::string ActString) {
  GetValuesFromString(ActString);
  // The values above are taken even when a template is set; only the placing of the view is
  // skipped.
  if (cameraTemplate) return;
  GameObject* view = gameObject().FindChild(names::kCameraView);
  if (!view) {
    Log::Error("CameraView object not found.");
    return;
  }
  view->transform().localPosition = Vector3(0.0f, 0.0f, startZoom);
  // The view sits on the pivot's +z side, so the half turn makes it look back at the pivot.
  view->transform().localRotation = Quaternion::Euler(0.0f, 180.0f, 0.0f);
  // The engine has no audio listeners of its own to switch off: the mixer hears the scene.
  view->SetParent(&gameObject(), false);
  cameraTransform = view;
  view->SetActive(true);
  CaminItialized = true;
}

void ThirdPersonCamera::SetMousePosition(float Mouse_X, float Mouse_Y) {
  // Rebuilding the rotation from the forward direction drops the roll that earlier combined pitch
  // and yaw steps left behind.
  Quaternion level = Quaternion::LookRotation(transform().forward(), Vector3::up());
  transform().SetRotation(level *
                          Quaternion::Euler(sensitivity * Mouse_Y, sensitivity * Mouse_X, 0.0f));
}

void ThirdPersonCamera::SetMouseWheelZoom(float Mouse_ScrollWheel) {
  GameObject* view = cameraTransform.get();
  if (!view) return;
  Vector3 p = view->transform().localPosition;
  // A positive wheel step moves closer: from 5 with zoomSpeed 1, a step of 0.1 gives 4.9. The
  // clamp runs on a zero step too, so a startZoom out of range is pulled in on the next Update.
  p.z = Mathf::Clamp(p.z - zoomSpeed * Mouse_ScrollWheel, minZoom, maxZoom);
  view->transform().localPosition = p;
}

void ThirdPersonCamera::Update() {
  if (!CaminItialized) return;
  if (Input::GetMouseButton(1))
    SetMousePosition(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
  SetMouseWheelZoom(Input::GetAxis("Mouse ScrollWheel"));
}

CG_REFLECT(ThirdPersonCamera, CG_FIELD(cameraTemplate), CG_FIELD(CaminItialized),
           CG_FIELD(rotationSpeed), CG_FIELD(sensitivity), CG_FIELD(zoomSpeed), CG_FIELD(startZoom),
           CG_FIELD(minZoom), CG_FIELD(maxZoom), CG_FIELD(cameraTransform), CG_OP(CameraSetUpFunc),
           CG_OP(SetMousePosition), CG_OP(SetMouseWheelZoom), CG_OP(GetValuesFromString))

}  // namespace cg
