// PresentationTypes.cpp -- the one list of this folder's component classes.
#include "presentation/PresentationTypes.h"

#include "platform/core/Reflection.h"
#include "presentation/AudioControl.h"
#include "presentation/AudioStartPlaybackController.h"
#include "presentation/AutoСontroller.h"
#include "presentation/CameraController.h"
#include "presentation/DynamicSky.h"
#include "presentation/FarPanelBlinking.h"
#include "presentation/FirstPersonCamera.h"
#include "presentation/For2DRot.h"
#include "presentation/ImageTransparencyFlicker.h"
#include "presentation/ImgRotator.h"
#include "presentation/ImpactEffect.h"
#include "presentation/KeepVisibleSize.h"
#include "presentation/MovementSoundControl.h"
#include "presentation/Rotation.h"
#include "presentation/ScreenMarker.h"
#include "presentation/SoundAtDistance.h"
#include "presentation/SoundControl.h"
#include "presentation/SoundPitchControl.h"
#include "presentation/ThirdPersonCamera.h"
#include "presentation/VolumeDistanceControl.h"

namespace cg {

// Hands the cameras', sound's and scenery's component classes to the type registry in one call. It
// takes nothing, returns nothing and creates no component, so its whole effect is on the registry.
// A new behaviour needs both its include above and its name in the list.
void RegisterPresentationTypes() {
  // The fifth letter of AutoСontroller is Cyrillic here too, as in its header; typed with a Latin
  // C it would be a different, undeclared name and would not compile.
  TypeRegistry::AddAll<AudioControl, AudioStartPlaybackController, AutoСontroller, CameraController,
                       DynamicSky, FarPanelBlinking, FirstPersonCamera, For2DRot,
                       ImageTransparencyFlicker, ImgRotator, ImpactEffect, KeepVisibleSize,
                       MovementSoundControl, Rotation, ScreenMarker, SoundAtDistance, SoundControl,
                       SoundPitchControl, ThirdPersonCamera, VolumeDistanceControl>();
}

}  // namespace cg
