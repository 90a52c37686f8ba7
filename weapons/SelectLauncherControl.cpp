// SelectLauncherControl.cpp -- Igla or Stinger, single or double, and the matching sight tones.
#include "weapons/SelectLauncherControl.h"

#include "names/SceneNames.h"
#include "presentation/SoundPitchControl.h"
#include "weapons/TargetIndicator.h"

namespace cg {

// Switches between two shoulder launchers and keeps the sight's tones in step.
// SelectLauncherByName shows one launcher and hides the other, picks its single or double model,
// and hands its two sounds to the sight. The lock tone's pitch control is remembered, so that
// later reload messages reach the selected launcher.
void SelectLauncherControl::Start() {
  FindParts();
}

// Also on first use: the battle controller may select before this behaviour has started.
void SelectLauncherControl::FindParts() {
  if (GameObject* camera = mainCameraGO.get())
    targetIndicator = camera->GetComponent<TargetIndicator>();
  stingerLauncherGO = gameObject().FindChild(names::kStingerLauncher);
  iglaLauncherGO = gameObject().FindChild(names::kIglaLauncher);
}

void SelectLauncherControl::SelectLauncherByName(std::string objectName, bool doubleMissiles) {
  // Until this behaviour has started, each call looks the parts up afresh; afterwards only while a
  // launcher is missing.
  if (!started() || !iglaLauncherGO || !stingerLauncherGO) FindParts();
  // Any name other than the Igla's selects the Stinger.
  bool igla = objectName == names::kIgla;
  GameObject* selected = igla ? iglaLauncherGO.get() : stingerLauncherGO.get();
  GameObject* other = igla ? stingerLauncherGO.get() : iglaLauncherGO.get();
  if (selected) selected->SetActive(true);
  if (other) other->SetActive(false);
  if (!selected) return;

  GameObject* sounds = selected->FindChild(names::kSounds);
  GameObject* searching = sounds ? sounds->FindChild(names::kSerchingTargetSound) : nullptr;
  GameObject* found = sounds ? sounds->FindChild(names::kTargetFoundedSound) : nullptr;
  // Reset to null when the tone is missing, so reload messages do not go to the launcher selected
  // before.
  soundPitchControl = found ? found->GetComponent<SoundPitchControl>() : nullptr;

  // One child bears the plain name and one the name with the double suffix; opposite flags keep
  // just one of them visible.
  if (GameObject* single = selected->FindChild(objectName)) single->SetActive(!doubleMissiles);
  if (GameObject* pair = selected->FindChild(objectName + names::kDoubleSuffix))
    pair->SetActive(doubleMissiles);

  if (TargetIndicator* sight = targetIndicator.get()) {
    // Assigned even when null, so the sight does not hold on to the hidden launcher's sounds.
    sight->AimingSound = searching;
    sight->AimedSound = found;
  }
}

void SelectLauncherControl::SelectedLauncherReloadedSound(bool reloaded) {
  if (SoundPitchControl* pitch = soundPitchControl.get())
    pitch->SelectedLauncherReloadedSound(reloaded);
}

CG_REFLECT(SelectLauncherControl, CG_FIELD(mainCameraGO), CG_FIELD(targetIndicator),
           CG_FIELD(stingerLauncherGO), CG_FIELD(iglaLauncherGO), CG_FIELD(soundPitchControl),
           CG_OP(SelectLauncherByName), CG_OP(SelectedLauncherReloadedSound))

}  // namespace cg
