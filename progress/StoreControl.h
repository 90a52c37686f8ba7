// StoreControl.h -- the store panel over the paused battle: refreshes the five upgrade pages
// on request and pulses the marker on the store button while an upgrade is affordable.
//
// The score keeper refreshes it at the first frame (so the saved upgrades reach the battle
// controller) and after every kill's money; the page buttons refresh it on open and close.
#pragma once

#include "persistence/SaveLoadData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "presentation/ImageTransparencyFlicker.h"
#include "progress/FIM92StingerStoreItemControl.h"
#include "progress/HAWKStoreItemControl.h"
#include "progress/IglaStoreItemControl.h"
#include "progress/RadarStoreItemControl.h"
#include "progress/S300StoreItemControl.h"

namespace cg {

class StoreControl : public Behaviour {
  CG_COMPONENT(StoreControl)
 public:
  Ref<GameObject> NewInStoreGO;  // the marker image on the store button
  Ref<ImageTransparencyFlicker> imageTransparencyFlicker;
  Ref<GameObject> StingerPageControlGO;
  Ref<FIM92StingerStoreItemControl> fIM92StingerStoreItemControl;
  Ref<GameObject> IglaPageControlGO;
  Ref<IglaStoreItemControl> iglaStoreItemControl;
  Ref<GameObject> RadarPageControlGO;
  Ref<RadarStoreItemControl> radarStoreItemControl;
  Ref<GameObject> HAWKPageControlGO;
  Ref<HAWKStoreItemControl> hAWKStoreItemControl;
  Ref<GameObject> S300PageControlGO;
  Ref<S300StoreItemControl> s300StoreItemControl;
  Ref<SaveLoadData> saveLoadData;

  // The store starts hidden.
  void Start() override;

  // Refreshes the carried missile's page and the three battery pages, and lights the marker
  // when one of them has an affordable offer.
  void UpdateCurrenLauncherPage();
  // Refreshes the Stinger, Igla and HAWK pages; the marker is left as it is.
  void UpdateStore();
  void ScriptInit();

 private:
  bool warned_ = false;
};

}  // namespace cg
