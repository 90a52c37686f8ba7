// FirstPersonCamera.cpp -- the look turns by the hand's movement at a fixed rate, the one the
// game had at 60 frames per second.
#include "presentation/FirstPersonCamera.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "presentation/LookSettingsLink.h"

namespace cg {
namespace {
// The frame rate whose feel the look keeps at every frame rate.
constexpr float kReferenceFps = 60.0f;
// Used when the settings objects are missing, so the look still works in a bare scene.
constexpr float kFallbackResolutionScale = 1.0f;
}  // namespace

// Resolves both settings components once, through the finders held by LookSettingsLink, so these
// must be registered before this runs. A missing object or finder leaves the reference empty; that
// is logged, and Update works on with the fallback numbers.
void FirstPersonCamera::Start() {
  GameObject* settings = scene().Find("GameSetttings");
  GameObject* fps = settings ? settings->FindChild("FPScontrol") : nullptr;
  GameObject* control = settings ? settings->FindChild("SettingsControl") : nullptr;
  const LookSettingsLink& link = LookSettingsLink::Get();
  fPSControl = link.fps.Find(fps);
  settingsControl = link.settings.Find(control);
  if (!fPSControl) Log::Warning("FPSControl not found on GameSetttings/FPScontrol.");
  if (!settingsControl) Log::Warning("SettingsControl not found on GameSetttings/SettingsControl.");
}

namespace {
// Testing reader.read matters as much as testing the component: calling an empty std::function
// throws.
float ReadNumber(const Ref<Component>& from, const LookSettingsLink::Reader& reader,
                 float fallback) {
  const Component* c = from.get();
  return c && reader.read ? reader.read(*c) : fallback;
}
}  // namespace

float FirstPersonCamera::MouseDegreesPerUnit() const {
  return sensitivity * kReferenceFps * 0.0205f;
}

float FirstPersonCamera::TouchDegreesPerPixel() const {
  const float resolutionScale =
      ReadNumber(settingsControl, LookSettingsLink::Get().settings, kFallbackResolutionScale);
  return sensitivity / resolutionScale * kReferenceFps * 0.0006f;
}

void FirstPersonCamera::Update() {
  if (!onPlayerRotating || Time::timeScale() == 0.0f) return;
  float dx = 0.0f;
  float dy = 0.0f;
  float k = 0.0f;
  if (Input::touchCount() > 0) {
    Vector2 delta = Input::GetTouch(0).deltaPosition;
    dx = delta.x;
    dy = delta.y;
    k = TouchDegreesPerPixel();
  } else if (Input::GetKey(KeyCode::Space)) {
    dx = Input::GetAxis("Mouse X");
    dy = Input::GetAxis("Mouse Y");
    k = MouseDegreesPerUnit();
  } else {
    return;
  }
  float yaw = k * dx;
  float pitch = k * dy;
  if (GameObject* body = playerBody.get())
    body->transform().Rotate(Vector3::up(), yaw, Space::Self);
  verticalRotation = Mathf::Clamp(verticalRotation - pitch, -90.0f, 90.0f);
  horizontalRotation += yaw;
  transform().localRotation = Quaternion::Euler(verticalRotation, horizontalRotation, 0.0f);
}

CG_REFLECT(FirstPersonCamera, CG_FIELD(onPlayerRotating), CG_FIELD(sensitivity),
           CG_FIELD(playerBody), CG_FIELD(verticalRotation), CG_FIELD(horizontalRotation),
           CG_FIELD(fPSControl), CG_FIELD(settingsControl))

}  // namespace cg
