// SoundPitchControl.cpp -- pitch follows the reload state on each change.
#include "presentation/SoundPitchControl.h"

#include "platform/core/GameObject.h"

namespace cg {

// Changes the source's pitch only when the reported reload state differs from the last one.
CG_REFLECT(SoundPitchControl, CG_FIELD(audioSource), CG_FIELD(reloadedPith),
           CG_FIELD(inReloadingPith), CG_FIELD(lastReloaded), CG_OP(SelectedLauncherReloadedSound))

void SoundPitchControl::Start() {
  if (!audioSource) audioSource = GetComponent<AudioSource>();
}

void SoundPitchControl::SelectedLauncherReloadedSound(bool reloaded) {
  // Repeated from Start, as a report may arrive before Start has run.
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  // lastReloaded begins as false, so a first report of false leaves the pitch as it was.
  if (reloaded != lastReloaded && audioSource)
    audioSource->pitch = reloaded ? reloadedPith : inReloadingPith;
  lastReloaded = reloaded;
}

}  // namespace cg
