// StoreControl.cpp -- page refreshes and the affordable-upgrade marker.
#include "progress/StoreControl.h"

#include "persistence/GameData.h"
#include "persistence/SaveAccess.h"
#include "platform/core/Log.h"

namespace cg {

// Refreshes the store's upgrade pages and sets the marker's flag from what those pages report.
// Both refresh methods first run ScriptInit, which looks up the page components, and then pass the
// pages through Refresh, which skips a missing one. UpdateCurrenLauncherPage also loads the save,
// because the launcher type stored there decides which missile page takes part.
CG_REFLECT(StoreControl, CG_FIELD(NewInStoreGO), CG_FIELD(imageTransparencyFlicker),
           CG_FIELD(StingerPageControlGO), CG_FIELD(fIM92StingerStoreItemControl),
           CG_FIELD(IglaPageControlGO), CG_FIELD(iglaStoreItemControl),
           CG_FIELD(RadarPageControlGO), CG_FIELD(radarStoreItemControl),
           CG_FIELD(HAWKPageControlGO), CG_FIELD(hAWKStoreItemControl), CG_FIELD(S300PageControlGO),
           CG_FIELD(s300StoreItemControl), CG_FIELD(saveLoadData), CG_OP(UpdateCurrenLauncherPage),
           CG_OP(UpdateStore), CG_OP(ScriptInit))

namespace {

template <class T>
T* PageOn(const Ref<GameObject>& page, const char* field) {
  T* control = page ? page->GetComponent<T>() : nullptr;
  if (!control) Log::Error(std::string("Component not found: store page on ") + field);
  return control;
}

// A missing page gives false, so in the marker's sum it counts as a page with nothing to offer.
template <class T>
bool Refresh(const Ref<T>& page) {
  T* p = page.get();
  return p && p->UpdateAllItemParts();
}

}  // namespace

// The look-ups are not done here: each refresh calls ScriptInit itself, so none depends on Start
// having run.
void StoreControl::Start() {
  gameObject().SetActive(false);
}

void StoreControl::ScriptInit() {
  // The Stinger page reference doubles as the sign that the look-ups are done: if it is already
  // set, none of the other references are filled here.
  if (fIM92StingerStoreItemControl || warned_) return;
  // Tried once: a store built without its pages stays passive and says so once.
  warned_ = true;
  imageTransparencyFlicker =
      NewInStoreGO ? NewInStoreGO->GetComponent<ImageTransparencyFlicker>() : nullptr;
  if (!imageTransparencyFlicker) Log::Error("Component not found: ImageTransparencyFlicker");
  saveLoadData = FindSaveManager(gameObject());
  fIM92StingerStoreItemControl =
      PageOn<FIM92StingerStoreItemControl>(StingerPageControlGO, "StingerPageControlGO");
  iglaStoreItemControl = PageOn<IglaStoreItemControl>(IglaPageControlGO, "IglaPageControlGO");
  radarStoreItemControl = PageOn<RadarStoreItemControl>(RadarPageControlGO, "RadarPageControlGO");
  hAWKStoreItemControl = PageOn<HAWKStoreItemControl>(HAWKPageControlGO, "HAWKPageControlGO");
  s300StoreItemControl = PageOn<S300StoreItemControl>(S300PageControlGO, "S300PageControlGO");
}

void StoreControl::UpdateCurrenLauncherPage() {
  ScriptInit();
  std::shared_ptr<GameData> data =
      saveLoadData ? LoadGameDataLogged(*saveLoadData) : std::shared_ptr<GameData>();
  const ShopAndMoney* shop =
      data && data->playerData ? data->playerData->shopAndMoney.get() : nullptr;
  // Type 0 means the Stinger page, and so does a save that could not be read; any other value
  // means the Igla page.
  const bool igla = shop && shop->MissileLauncherType != 0;
  const bool missile = igla ? Refresh(iglaStoreItemControl) : Refresh(fIM92StingerStoreItemControl);
  // Each result gets its own variable because `||` stops at the first true: with the calls written
  // inline, an affordable missile upgrade would leave the radar, HAWK and S300 pages unrefreshed.
  const bool radar = Refresh(radarStoreItemControl);
  const bool hawk = Refresh(hAWKStoreItemControl);
  const bool s300 = Refresh(s300StoreItemControl);
  if (ImageTransparencyFlicker* marker = imageTransparencyFlicker.get())
    marker->NewItemExists = missile || radar || hawk || s300;
}

void StoreControl::UpdateStore() {
  ScriptInit();
  Refresh(fIM92StingerStoreItemControl);
  Refresh(iglaStoreItemControl);
  Refresh(hAWKStoreItemControl);
}

}  // namespace cg
