// CameraController.cpp -- camera list, switching by index or in turn, orbit commands from XML.
#include "presentation/CameraController.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "presentation/CameraCommand.h"

namespace cg {
namespace {

// Switches among the scene's cameras and passes orbit input to the ThirdPersonCamera paired with
// the current one. UpdateCameras has to run first, since it fills the two index-matched lists.
// SetCamera and SwitchCamera then move currentCameraIndex through them, by command or by mouse
// click, and the two XML methods reach the orbit through Current.
float ParseChild(const pugi::xml_node& node, const char* child) {
  std::string text = node.child(child).text().get();
  float value = 0.0f;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "5px" fails on the end check and " 5" because from_chars
  // skips no spaces. A missing child reads as empty text and also ends here with 0.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    Log::Error("Failed to parse data for " + text);
    return 0.0f;
  }
  return value;
}

void SetCameraActive(const Ref<Camera>& camera, bool active) {
  if (Camera* c = camera.get()) c->gameObject().SetActive(active);
}

}  // namespace

int CameraController::GetValuesFromString(std::string ActString) {
  auto pairs = CameraCommand::Parse(ActString);
  auto it = pairs.find("CamIndex");
  // Without a CamIndex key the result is 0, so SetCamera then selects the first camera.
  if (it == pairs.end()) return 0;
  int index = 0;
  auto [end, error] =
      std::from_chars(it->second.data(), it->second.data() + it->second.size(), index);
  if (error != std::errc() || end != it->second.data() + it->second.size()) {
    Log::Error("Failed to parse data for " + it->second);
    return 0;
  }
  return index;
}

void CameraController::UpdateCameras(std::string /*paramsString*/) {
  cameras.clear();
  ThirdPersonCameras.clear();
  for (Camera* c : scene().FindObjectsOfType<Camera>(true))
    cameras.emplace_back(c);
  camerasNum = static_cast<int>(cameras.size());
  if (cameras.empty()) return;
  for (const auto& camera : cameras) {
    // The orbit is searched under the camera's grandparent, which is looked up again by name.
    ThirdPersonCamera* orbit = nullptr;
    GameObject* parent = camera->gameObject().parent();
    GameObject* grandparent = parent ? parent->parent() : nullptr;
    if (grandparent)
      if (GameObject* holder = scene().Find(grandparent->name()))
        orbit = holder->GetComponentInChildren<ThirdPersonCamera>(true);
    // An empty entry is added when no orbit was found; skipping it would shift later orbits onto
    // the wrong cameras.
    ThirdPersonCameras.emplace_back(orbit);
  }
  for (const auto& camera : cameras)
    SetCameraActive(camera, false);
  // The last camera starts as the current one: with 3 cameras the index is 2, and the next
  // SwitchCamera wraps to 0.
  currentCameraIndex = camerasNum - 1;
  SetCameraActive(cameras.back(), true);
}

void CameraController::SetCamera(std::string paramsString) {
  int index = GetValuesFromString(paramsString);
  int count = static_cast<int>(cameras.size());
  if (count < 2) return;
  if (currentCameraIndex >= 0 && currentCameraIndex < count)
    SetCameraActive(cameras[currentCameraIndex], false);
  // C++ remainders keep the sign, hence the second step: with 3 cameras, -1 gives (-1 + 3) % 3 =
  // 2, and 4 gives 1.
  int next = ((index % count) + count) % count;  // a negative index counts from the end
  if (cameras[next]) {
    SetCameraActive(cameras[next], true);
    CamSkip = false;
  }
  // The index moves even onto a missing camera; the old one is already off by then, so none is
  // switched on.
  currentCameraIndex = next;
}

void CameraController::SwitchCamera(std::string /*paramsString*/) {
  int count = static_cast<int>(cameras.size());
  // CamSkip lets the call through although camerasNum is 1 or less. The count test keeps the
  // remainder below from dividing by zero.
  if ((camerasNum <= 1 && !CamSkip) || count == 0) return;
  if (currentCameraIndex >= 0 && currentCameraIndex < count)
    SetCameraActive(cameras[currentCameraIndex], false);
  int next = (currentCameraIndex + 1) % count;
  if (cameras[next]) {
    SetCameraActive(cameras[next], true);
    CamSkip = false;
  } else {
    CamSkip = true;
  }
  currentCameraIndex = next;
}

// Gives null for an index outside the list as well as for a camera without an orbit, so callers
// test the result.
ThirdPersonCamera* CameraController::Current() const {
  if (currentCameraIndex < 0 || currentCameraIndex >= static_cast<int>(ThirdPersonCameras.size()))
    return nullptr;
  return ThirdPersonCameras[currentCameraIndex].get();
}

void CameraController::SetMousePositionToActualCamera(const pugi::xml_node& responseNode) {
  float x = ParseChild(responseNode, "X");
  float y = ParseChild(responseNode, "Y");
  // Y changes sign here, unlike the mouse path in ThirdPersonCamera::Update, which passes its
  // value unchanged.
  if (ThirdPersonCamera* orbit = Current()) orbit->SetMousePosition(x, -y);
}

void CameraController::SetSetMouseWheelZoomToActualCamera(const pugi::xml_node& responseNode) {
  float zoom = ParseChild(responseNode, "Zoom");
  if (ThirdPersonCamera* orbit = Current()) orbit->SetMouseWheelZoom(zoom);
}

void CameraController::Update() {
  if (Input::GetMouseButtonDown(0)) SwitchCamera("");
}

CG_REFLECT(CameraController, CG_FIELD(camerasNum), CG_FIELD(cameras), CG_FIELD(ThirdPersonCameras),
           CG_FIELD(currentCameraIndex), CG_FIELD(CamSkip), CG_OP(UpdateCameras), CG_OP(SetCamera),
           CG_OP(SwitchCamera), CG_OP(GetValuesFromString))

}  // namespace cg
