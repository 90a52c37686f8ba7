// CameraController.h -- switches between the scene's cameras on command (an outside controller).
#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/core/Behaviour.h"
#include "platform/render/Camera.h"
#include "presentation/ThirdPersonCamera.h"

namespace cg {

class CameraController : public Behaviour {
  CG_COMPONENT(CameraController)
 public:
  int camerasNum = 0;
  std::vector<Ref<Camera>> cameras;
  std::vector<Ref<ThirdPersonCamera>> ThirdPersonCameras;  // same index as cameras
  int currentCameraIndex = 0;
  bool CamSkip = false;  // the last switch landed on a missing camera

  void Update() override;

  void UpdateCameras(std::string paramsString);
  void SetCamera(std::string paramsString);
  void SwitchCamera(std::string paramsString);
  // XML commands: children "X" and "Y", or "Zoom", as floats.
  void SetMousePositionToActualCamera(const pugi::xml_node& responseNode);
  void SetSetMouseWheelZoomToActualCamera(const pugi::xml_node& responseNode);
  int GetValuesFromString(std::string ActString);

 private:
  ThirdPersonCamera* Current() const;
};

}  // namespace cg
