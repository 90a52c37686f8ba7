// ThirdPersonCamera.h -- an orbit camera set up and steered by command texts or XML nodes.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class ThirdPersonCamera : public Behaviour {
  CG_COMPONENT(ThirdPersonCamera)
 public:
  Ref<GameObject> cameraTemplate;  // when set, set-up is skipped
  bool CaminItialized = false;
  float rotationSpeed = 3.0f;  // kept for the scene; the orbit uses sensitivity
  float sensitivity = 2.0f;
  float zoomSpeed = 1.0f;
  float startZoom = 5.0f;
  float minZoom = 1.0f;
  float maxZoom = 10.0f;
  Ref<GameObject> cameraTransform;  // "CameraView" after set-up

  void Update() override;

  void CameraSetUpFunc(std::string ActString);
  void SetMousePosition(float Mouse_X, float Mouse_Y);
  void SetMouseWheelZoom(float Mouse_ScrollWheel);
  void GetValuesFromString(std::string ActString);
};

}  // namespace cg
