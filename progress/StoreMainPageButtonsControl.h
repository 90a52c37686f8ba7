// StoreMainPageButtonsControl.h -- the store's main page: its tiles open the five upgrade
// pages, and each page's back button returns to it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace cg {

class StoreControl;

class StoreMainPageButtonsControl : public Behaviour {
  CG_COMPONENT(StoreMainPageButtonsControl)
 public:
  Ref<GameObject> mainPageObject;
  Ref<GameObject> StoreControlGO;  // the store panel
  Ref<StoreControl> storeControl;  // found before the first frame
  Ref<Button> stingerOpenBut;
  Ref<Button> stingerCloseBut;
  Ref<GameObject> stingerPageObject;
  Ref<Button> iglaOpenBut;
  Ref<Button> iglaCloseBut;
  Ref<GameObject> iglaPageObject;
  Ref<Button> radarOpenBut;
  Ref<Button> radarCloseBut;
  Ref<GameObject> radarPageObject;
  Ref<Button> hAWKOpenBut;
  Ref<Button> hAWKCloseBut;
  Ref<GameObject> hAWKPageObject;
  Ref<Button> s300OpenBut;
  Ref<Button> s300CloseBut;
  Ref<GameObject> s300PageObject;

  void Start() override;

  void SelectStinger();
  void DeactivateStingerPage();
  void SelectIgla();
  void DeactivateIglaPage();
  void SelectRadar();
  void DeactivateRadarPage();
  void SelectHAWK();
  void DeactivateHAWKPage();
  void SelectS300();
  void DeactivateS300Page();

 private:
  void Open(const Ref<GameObject>& page);
  void Close(const Ref<GameObject>& page);
};

}  // namespace cg
