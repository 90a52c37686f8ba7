// StoreMainPageButtonsControl.cpp -- switching between the main page and the upgrade pages.
#include "progress/StoreMainPageButtonsControl.h"

#include "platform/core/Log.h"
#include "progress/StoreControl.h"
#include "progress/StorePageSupport.h"

namespace cg {

// Binds the store's buttons to a pair of methods per upgrade page and switches views by activating
// and deactivating page objects. The Select methods hand their page to Open and the Deactivate
// methods hand it to Close; both show the new view, refresh through StoreControl and then hide the
// old view. No current page is stored here: the objects' active flags are the only record of it,
// and StoreShopper reads those flags to see where it is.
CG_REFLECT(StoreMainPageButtonsControl, CG_FIELD(mainPageObject), CG_FIELD(StoreControlGO),
           CG_FIELD(storeControl), CG_FIELD(stingerOpenBut), CG_FIELD(stingerCloseBut),
           CG_FIELD(stingerPageObject), CG_FIELD(iglaOpenBut), CG_FIELD(iglaCloseBut),
           CG_FIELD(iglaPageObject), CG_FIELD(radarOpenBut), CG_FIELD(radarCloseBut),
           CG_FIELD(radarPageObject), CG_FIELD(hAWKOpenBut), CG_FIELD(hAWKCloseBut),
           CG_FIELD(hAWKPageObject), CG_FIELD(s300OpenBut), CG_FIELD(s300CloseBut),
           CG_FIELD(s300PageObject), CG_OP(SelectStinger), CG_OP(DeactivateStingerPage),
           CG_OP(SelectIgla), CG_OP(DeactivateIglaPage), CG_OP(SelectRadar),
           CG_OP(DeactivateRadarPage), CG_OP(SelectHAWK), CG_OP(DeactivateHAWKPage),
           CG_OP(SelectS300), CG_OP(DeactivateS300Page))

namespace {
// An unassigned object is skipped, so the rest of a page switch still goes through.
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

void StoreMainPageButtonsControl::Start() {
  storeControl = StoreControlGO ? StoreControlGO->GetComponent<StoreControl>() : nullptr;
  // Without the store control the buttons are still bound and the pages still switch; only the
  // refresh is left out.
  if (!storeControl) Log::Error("Component not found: StoreControl on StoreControlGO");
  using Self = StoreMainPageButtonsControl;
  // BindClick adds a listener without looking for an earlier one, so this block must run once per
  // object. A second run would make one click call its handler twice.
  BindClick(stingerOpenBut, *this, &Self::SelectStinger);
  BindClick(stingerCloseBut, *this, &Self::DeactivateStingerPage);
  BindClick(iglaOpenBut, *this, &Self::SelectIgla);
  BindClick(iglaCloseBut, *this, &Self::DeactivateIglaPage);
  BindClick(radarOpenBut, *this, &Self::SelectRadar);
  BindClick(radarCloseBut, *this, &Self::DeactivateRadarPage);
  BindClick(hAWKOpenBut, *this, &Self::SelectHAWK);
  BindClick(hAWKCloseBut, *this, &Self::DeactivateHAWKPage);
  BindClick(s300OpenBut, *this, &Self::SelectS300);
  BindClick(s300CloseBut, *this, &Self::DeactivateS300Page);
}

// The main page is hidden last, so there is no moment in the switch with both views off.
void StoreMainPageButtonsControl::Open(const Ref<GameObject>& page) {
  SetShown(page, true);
  if (StoreControl* store = storeControl.get()) store->UpdateStore();
  SetShown(mainPageObject, false);
}

// Uses the refresh that also sets the marker, so money spent on the page is taken into account on
// the way back: when no refreshed page has an affordable offer left, the marker's flag goes false.
void StoreMainPageButtonsControl::Close(const Ref<GameObject>& page) {
  SetShown(mainPageObject, true);
  if (StoreControl* store = storeControl.get()) store->UpdateCurrenLauncherPage();
  SetShown(page, false);
}

void StoreMainPageButtonsControl::SelectStinger() {
  Open(stingerPageObject);
}
void StoreMainPageButtonsControl::DeactivateStingerPage() {
  Close(stingerPageObject);
}
void StoreMainPageButtonsControl::SelectIgla() {
  Open(iglaPageObject);
}
void StoreMainPageButtonsControl::DeactivateIglaPage() {
  Close(iglaPageObject);
}
void StoreMainPageButtonsControl::SelectRadar() {
  Open(radarPageObject);
}
void StoreMainPageButtonsControl::DeactivateRadarPage() {
  Close(radarPageObject);
}
void StoreMainPageButtonsControl::SelectHAWK() {
  Open(hAWKPageObject);
}
void StoreMainPageButtonsControl::DeactivateHAWKPage() {
  Close(hAWKPageObject);
}
void StoreMainPageButtonsControl::SelectS300() {
  Open(s300PageObject);
}
void StoreMainPageButtonsControl::DeactivateS300Page() {
  Close(s300PageObject);
}

}  // namespace cg
