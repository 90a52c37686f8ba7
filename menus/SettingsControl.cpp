// SettingsControl.cpp -- a graphics level is a renderer quality row, a render scale and a far
// clip distance; the sound settings are the audio system's master volume.
#include "menus/SettingsControl.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "menus/FPSControl.h"
#include "persistence/GameData.h"
#include "persistence/SaveAccess.h"
#include "persistence/SaveLoadData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/QualitySettings.h"
#include "presentation/LookSettingsLink.h"

namespace cg {

// Turns saved or newly chosen settings into effects on the camera, the renderer, the frame-rate
// control and the audio system. Start records the screen size and finds the collaborators; the
// first Update then loads the save and applies it once. Graphics changes are computed from the
// recorded size, so Start has to come before them. Volume and mute are kept as separate state that
// meets in ApplySound.
CG_REFLECT(SettingsControl, CG_FIELD(myCamera), CG_FIELD(cloudGO), CG_FIELD(stepDone),
           CG_FIELD(saveLoadData), CG_FIELD(fPSControl), CG_FIELD(screenWidth),
           CG_FIELD(screenHeight), CG_FIELD(resolutionScale), CG_FIELD(masterVolume),
           CG_FIELD(muteSound), CG_OP(GraphicQuality), CG_OP(MaxFPS), CG_OP(ShowFPS),
           CG_OP(MasterVolume), CG_OP(MuteSound))

int VolumeStepIndex(float volume) {
  // Starting at the last step gives NaN and infinity the full volume, the same fallback as
  // MasterVolume. For 0.55 the distances 0.35, 0.15 and 0.05 each improve on the best so far, 0.25
  // does not, and the result is index 2.
  int best = static_cast<int>(std::size(kVolumeSteps)) - 1;
  if (!std::isfinite(volume)) return best;
  for (int i = 0; i < static_cast<int>(std::size(kVolumeSteps)); ++i)
    if (std::fabs(kVolumeSteps[i] - volume) < std::fabs(kVolumeSteps[best] - volume)) best = i;
  return best;
}

void SettingsControl::Start() {
  screenWidth = Screen::width();
  screenHeight = Screen::height();
  saveLoadData = FindSaveManager(gameObject());
  GameObject* settings = gameObject().parent();
  GameObject* fps = settings ? settings->FindChild("FPScontrol") : nullptr;
  fPSControl = fps ? fps->GetComponent<FPSControl>() : nullptr;
  if (!fPSControl) Log::Error("FPSControl not found on GameSetttings/FPScontrol.");
}

void SettingsControl::Update() {
  if (stepDone) return;
  // Set before the load, so a missing or unreadable save is not tried again each frame; the
  // defaults then stay.
  stepDone = true;
  if (!saveLoadData) return;
  std::shared_ptr<GameData> gameData = LoadGameDataLogged(*saveLoadData);
  if (!gameData || !gameData->settingsData) return;
  GraphicQuality(gameData->settingsData->GraphicLevel);
  MaxFPS(gameData->settingsData->MaxFps);
  if (fPSControl) fPSControl->showFrameRate = gameData->settingsData->FpsOn;
  masterVolume = gameData->settingsData->MasterVolume;
  muteSound = gameData->settingsData->Mute;
  ApplySound();
}

void SettingsControl::GraphicQuality(std::int32_t value) {
  if (value >= 0 && value < 4) {
    const GraphicLevelRow& row = kGraphicLevels[value];
    QualitySettings::SetQualityLevel(value);
    resolutionScale = row.resolutionScale;
    if (Camera* camera = myCamera.get()) camera->farClipPlane = row.farClip;
  }
  // Also reached for an index outside 0 to 3, which reapplies the current scale. Scaling the
  // starting size keeps repeated changes from compounding: Low on 1920x1080 gives 768x432 whatever
  // level came before.
  Screen::SetResolution(static_cast<int>(resolutionScale * static_cast<float>(screenWidth)),
                        static_cast<int>(resolutionScale * static_cast<float>(screenHeight)),
                        Screen::fullScreen());
}

void SettingsControl::MaxFPS(std::int32_t value) {
  // An index outside the cap table leaves the current cap alone; index 2 sets 60.
  if (value < 0 || value >= 4 || !fPSControl) return;
  fPSControl->FrameRate = kFrameRateCaps[value];
}

void SettingsControl::ShowFPS(bool value) {
  if (fPSControl) fPSControl->showFrameRate = value;
}

void SettingsControl::MasterVolume(float value) {
  masterVolume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f;
  ApplySound();
}

void SettingsControl::MuteSound(bool value) {
  muteSound = value;
  ApplySound();
}

void SettingsControl::ApplySound() {
  // Muting sends 0 but leaves masterVolume untouched, so unmuting brings the chosen volume back.
  AudioSystem::Instance().SetMasterVolume(muteSound ? 0.0f : masterVolume);
}

namespace {
// The look control reads resolutionScale through this link (it cannot name the class).
[[maybe_unused]] const bool kSettingsLinked =
    LookSettingsLink::RegisterSettings(LookSettingsLink::For(&SettingsControl::resolutionScale));
}  // namespace

}  // namespace cg
