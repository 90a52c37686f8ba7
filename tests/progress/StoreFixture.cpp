// StoreFixture.cpp -- a store with plain labels and buttons under named objects.
#include "tests/progress/StoreFixture.h"

#include <string>

#include "names/SceneNames.h"
#include "platform/ui/RawImage.h"

namespace cg_test {

namespace {

// Builds a store by hand in an empty scene: a store button with its marker, then the panel that
// holds the main page and five upgrade pages. Two templates make the pages, one for the shoulder
// missiles and one for the batteries, and wire each label and button into the page's fields.
// BuildTestStore then links the finished pages to the store control and to the main page's open
// and close buttons, so the pages must exist before that wiring starts. The pointers it returns
// refer to objects made in the scene.
Text* AddText(GameObject& parent, const std::string& name) {
  return &parent.AddChild(name).AddComponent<Text>();
}

Button* AddButton(GameObject& parent, const std::string& name) {
  return &parent.AddChild(name).AddComponent<Button>();
}

// The two shoulder pages name their own money label differently, so the caller passes a pointer to
// that member. Page is deduced from it, which is why the calls need no template argument. The
// general label `money` is shared by the pages, while the one bound through `own` belongs to this
// page alone.
template <class Page>
Page& ShoulderPage(GameObject& panel, const std::string& name, Text* money, Ref<Text> Page::*own) {
  GameObject& o = panel.AddChild(name);
  auto& p = o.AddComponent<Page>();
  p.moneyScore_label = money;
  p.*own = AddText(o, "Money");
  p.distantionSpecification_label = AddText(o, "DistanceValue");
  p.aimingSpecification_label = AddText(o, "AimingValue");
  p.reloadingSpecification_label = AddText(o, "ReloadingValue");
  p.distantionUpgradeBut = AddButton(o, "DistanceBuy");
  p.distantionUpgrade_label = AddText(o, "DistancePrice");
  p.aimingUpgradeBut = AddButton(o, "AimingBuy");
  p.aimingUpgrade_label = AddText(o, "AimingPrice");
  p.reloadingUpgradeBut = AddButton(o, "ReloadingBuy");
  p.reloadingUpgrade_label = AddText(o, "ReloadingPrice");
  p.equipMissileBut = AddButton(o, "Carry");
  p.equipMissile_label = AddText(o, "CarryState");
  p.buyDoubledeckerBut = AddButton(o, "DoubleBuy");
  p.buyDoubledecker_label = AddText(o, "DoublePrice");
  // The page starts closed, so a test has to open it or activate it before its buttons count as
  // visible.
  o.SetActive(false);
  return p;
}

// Here no parameter mentions Page, so each caller must name the page type explicitly.
template <class Page>
Page& BatteryPageOf(GameObject& panel, const std::string& name, Text* money) {
  GameObject& o = panel.AddChild(name);
  auto& p = o.AddComponent<Page>();
  p.moneyScore_label = money;
  p.moneyScoreInPage_label = AddText(o, "Money");
  p.aimingSpecification_label = AddText(o, "AimingValue");
  p.reloadingSpecification_label = AddText(o, "ReloadingValue");
  p.aimingUpgradeBut = AddButton(o, "AimingBuy");
  p.aimingUpgrade_label = AddText(o, "AimingPrice");
  p.reloadingUpgradeBut = AddButton(o, "ReloadingBuy");
  p.reloadingUpgrade_label = AddText(o, "ReloadingPrice");
  p.equipItemBut = AddButton(o, "EquipBuy");
  p.equipItem_label = AddText(o, "EquipPrice");
  p.buyDoubleSystemsBut = AddButton(o, "DoubleBuy");
  p.buyDoubleSystems_label = AddText(o, "DoublePrice");
  o.SetActive(false);
  return p;
}

}  // namespace

TestStore BuildTestStore(Scene& scene) {
  TestStore t;
  GameObject& storeButton = scene.CreateObject(names::kStoreButton);
  GameObject& marker = storeButton.AddChild("NewInStore");
  marker.AddComponent<RawImage>();
  t.marker = &marker.AddComponent<ImageTransparencyFlicker>();

  t.panel = &scene.CreateObject(names::kStorePanel);
  t.control = &t.panel->AddComponent<StoreControl>();
  // The general label must exist before the pages, because each page builder takes its pointer at
  // the call.
  t.money = AddText(*t.panel, "Money");
  GameObject& main = t.panel->AddChild("MainPage");
  t.mainPage = &main.AddComponent<StoreMainPageButtonsControl>();
  t.stinger = &ShoulderPage(*t.panel, "StingerPage", t.money,
                            &FIM92StingerStoreItemControl::moneyScoreStingerPage_label);
  t.igla =
      &ShoulderPage(*t.panel, "IglaPage", t.money, &IglaStoreItemControl::moneyScoreIglaPage_label);
  t.radar = &BatteryPageOf<RadarStoreItemControl>(*t.panel, "RadarPage", t.money);
  t.hawk = &BatteryPageOf<HAWKStoreItemControl>(*t.panel, "HAWKPage", t.money);
  t.s300 = &BatteryPageOf<S300StoreItemControl>(*t.panel, "S300Page", t.money);

  StoreControl& c = *t.control;
  c.NewInStoreGO = &marker;
  c.StingerPageControlGO = &t.stinger->gameObject();
  c.IglaPageControlGO = &t.igla->gameObject();
  c.RadarPageControlGO = &t.radar->gameObject();
  c.HAWKPageControlGO = &t.hawk->gameObject();
  c.S300PageControlGO = &t.s300->gameObject();

  StoreMainPageButtonsControl& m = *t.mainPage;
  m.mainPageObject = &main;
  m.StoreControlGO = t.panel;
  // The open button hangs under the main page and the close button under the page it closes, so
  // each is hidden along with its parent. The fields are taken by reference because the lambda
  // fills them in.
  auto pair = [&](const char* name, Ref<Button>& open, Ref<Button>& close, Ref<GameObject>& page,
                  GameObject& pageObject) {
    open = AddButton(main, std::string("Open") + name);
    close = AddButton(pageObject, "Back");
    page = &pageObject;
  };
  pair(names::kStinger, m.stingerOpenBut, m.stingerCloseBut, m.stingerPageObject,
       t.stinger->gameObject());
  pair(names::kIgla, m.iglaOpenBut, m.iglaCloseBut, m.iglaPageObject, t.igla->gameObject());
  pair("Radar", m.radarOpenBut, m.radarCloseBut, m.radarPageObject, t.radar->gameObject());
  pair("HAWK", m.hAWKOpenBut, m.hAWKCloseBut, m.hAWKPageObject, t.hawk->gameObject());
  pair("S300", m.s300OpenBut, m.s300CloseBut, m.s300PageObject, t.s300->gameObject());
  return t;
}

}  // namespace cg_test
