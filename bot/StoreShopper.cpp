// StoreShopper.cpp -- one purchase per store visit, then back to the battle.
#include "bot/StoreShopper.h"

#include <memory>

#include "battle/BattleStats.h"
#include "battle/BriefingController.h"
#include "bot/BattleBot.h"
#include "names/SceneNames.h"
#include "persistence/SaveAccess.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "progress/SolveScoreAndSaving.h"
#include "progress/StoreControl.h"
#include "progress/StoreMainPageButtonsControl.h"

namespace cg {

namespace {

// Battle seconds between two visits, so that with a rich save the battle still goes on.
constexpr double kSecondsBetweenVisits = 1.0;
// Frames a press is given to land before the bot looks again (a press may take a frame to go
// down and another to come up).
constexpr int kSettleFrames = 3;
// A visit that has not bought after this many presses gives up and closes the store.
constexpr int kMaxPressesPerVisit = 8;

const std::string kStoreButtonPath =
    names::Path(names::kScreenArea, names::kMainScreenParts, names::kStoreButton);
const std::string kCloseButtonPath =
    names::Path(names::kScreenArea, names::kStorePanel, names::kHeader, names::kCloseButton);

// The one shopper of the process, built empty on the first call. The pointer owns it, so resetting
// it runs the destructor, which takes the shopper off the world's listeners.
std::unique_ptr<StoreShopper>& RunningShopper() {
  static std::unique_ptr<StoreShopper> shopper;
  return shopper;
}

// Paused time or a single unfinished briefing means no. A scene without a briefing controller
// counts as running, because the loop then finds nothing to object to.
bool BattleRunning(Scene& scene) {
  if (Time::timeScale() == 0.0f) return false;
  for (BriefingController* briefing : scene.FindObjectsOfType<BriefingController>())
    if (!briefing->briefingEnded) return false;
  return true;
}

// A pointer here may be null: Shop skips a page whose object is null, and Press turns a null
// button into a plain false.
struct PageButtons {
  const Button* open = nullptr;
  const Button* back = nullptr;
  const GameObject* page = nullptr;
};

// Ties a store page to the navigation control's fields for it. The empty result after the switch
// covers a value outside the enum, which Shop then treats as a page that is not there.
PageButtons ButtonsOf(const StoreMainPageButtonsControl& nav, StorePage page) {
  switch (page) {
    case StorePage::Stinger:
      return {nav.stingerOpenBut.get(), nav.stingerCloseBut.get(), nav.stingerPageObject.get()};
    case StorePage::Igla:
      return {nav.iglaOpenBut.get(), nav.iglaCloseBut.get(), nav.iglaPageObject.get()};
    case StorePage::Radar:
      return {nav.radarOpenBut.get(), nav.radarCloseBut.get(), nav.radarPageObject.get()};
    case StorePage::HAWK:
      return {nav.hAWKOpenBut.get(), nav.hAWKCloseBut.get(), nav.hAWKPageObject.get()};
    case StorePage::S300:
      return {nav.s300OpenBut.get(), nav.s300CloseBut.get(), nav.s300PageObject.get()};
  }
  return {};
}

// A template because the two shoulder-launched pages are different types that share these field
// names. A line this kind of page does not sell, such as Equip, gives null.
template <class Page>
const Button* ShoulderLineButton(const Page* p, StoreLine line) {
  if (!p) return nullptr;
  if (line == StoreLine::Distance) return p->distantionUpgradeBut.get();
  if (line == StoreLine::Aiming) return p->aimingUpgradeBut.get();
  if (line == StoreLine::Reloading) return p->reloadingUpgradeBut.get();
  if (line == StoreLine::DoubleMissiles) return p->buyDoubledeckerBut.get();
  return nullptr;
}

template <class Page>
const Button* BatteryLineButton(const Page* p, StoreLine line) {
  if (!p) return nullptr;
  if (line == StoreLine::Equip) return p->equipItemBut.get();
  if (line == StoreLine::Aiming) return p->aimingUpgradeBut.get();
  if (line == StoreLine::Reloading) return p->reloadingUpgradeBut.get();
  if (line == StoreLine::DoubleSystems) return p->buyDoubleSystemsBut.get();
  return nullptr;
}

// The offer's page picks the item control, and its line picks the button on it. A new StorePage
// needs a case here, one in ButtonsOf and an entry in Shop's page list.
const Button* LineButton(const StoreControl& store, const StoreOffer& offer) {
  switch (offer.page) {
    case StorePage::Stinger:
      return ShoulderLineButton(store.fIM92StingerStoreItemControl.get(), offer.line);
    case StorePage::Igla:
      return ShoulderLineButton(store.iglaStoreItemControl.get(), offer.line);
    case StorePage::Radar:
      return BatteryLineButton(store.radarStoreItemControl.get(), offer.line);
    case StorePage::HAWK:
      return BatteryLineButton(store.hAWKStoreItemControl.get(), offer.line);
    case StorePage::S300:
      return BatteryLineButton(store.s300StoreItemControl.get(), offer.line);
  }
  return nullptr;
}

}  // namespace

// Registering in the constructor means OnBeforeRender can be called from here on, for as long as
// the object is registered.
StoreShopper::StoreShopper(World& world) : world_(world) {
  world_.AddListener(this);
}

// Only the address is compared, so a world that is no longer the current one is not touched
// through the reference.
StoreShopper::~StoreShopper() {
  if (World::CurrentOrNull() == &world_) world_.RemoveListener(this);
}

// A press sets the counter to 3, so a press in frame 10 lets frames 11, 12 and 13 pass and the
// shop is looked at again in frame 14. Acting sooner could judge the store before the press has
// shown its effect.
void StoreShopper::OnBeforeRender(World& world) {
  if (settleFrames_ > 0) {
    --settleFrames_;
    return;
  }
  Scene* scene = world.activeScene();
  GameObject* master = scene ? scene->Find(names::kGameMaster) : nullptr;
  auto* keeper = master ? master->GetComponent<SolveScoreAndSaving>() : nullptr;
  StoreControl* store = keeper ? keeper->storeControl.get() : nullptr;
  if (store) Shop(*scene, *store);
}

bool StoreShopper::Press(Scene& scene, const Button* button) {
  if (!button) return false;
  return PressPath(scene, button->gameObject().path().c_str());
}

// The press is counted and the wait started before the bot's answer is known, so a refused press
// also uses up the visit's limit. Without a running bot neither changes.
bool StoreShopper::PressPath(Scene& scene, std::string_view path) {
  BattleBot* bot = RunningBattleBot();
  if (!bot) return false;
  ++pressesThisVisit_;
  settleFrames_ = kSettleFrames;
  return bot->PressButton(scene, path);
}

// Makes at most one press per call and works out the next step from what the store shows now, not
// from a stored step. A smooth visit takes five presses: store button, page tile, line button,
// back, close. That leaves three of the eight to spare before shopping is given up.
void StoreShopper::Shop(Scene& scene, StoreControl& store) {
  SaveLoadData* saves = FindSaveManager(store.gameObject());
  std::shared_ptr<GameData> data = saves ? LoadGameDataLogged(*saves) : nullptr;
  const ShopAndMoney* shop =
      data && data->playerData ? data->playerData->shopAndMoney.get() : nullptr;
  if (!shop) return;
  const bool open = store.gameObject().activeInHierarchy();

  if (!open) {
    // A closed store ends the visit, however it came to be closed. If the store button did not
    // open it, the next look therefore starts a fresh visit with its counters reset.
    visiting_ = false;
    if (!BattleRunning(scene) || Time::time() < nextVisitAt_ || !CheapestOffer(*shop)) return;
    visiting_ = true;
    bought_ = false;
    pressesThisVisit_ = 0;
    // Taken before the store opens, so a purchase made during this visit shows as a larger count.
    purchasesBefore_ = BattleStats::Instance().purchases().size();
    ++visits_;
    PressPath(scene, kStoreButtonPath);
    return;
  }
  if (!visiting_) return;  // opened by someone else: not ours to close
  if (BattleStats::Instance().purchases().size() > purchasesBefore_) bought_ = true;
  const auto* nav = scene.FindObjectOfType<StoreMainPageButtonsControl>(true);
  if (!nav) return;
  const std::optional<StoreOffer> offer = CheapestOffer(*shop);
  // The press limit ends only the buying. Going back and closing still go through after the eighth
  // press, so a stalled visit can leave the store.
  const bool shopping = offer && !bought_ && pressesThisVisit_ < kMaxPressesPerVisit;

  // On an upgrade page: buy there if the offer is on it, otherwise go back.
  for (StorePage page :
       {StorePage::Stinger, StorePage::Igla, StorePage::Radar, StorePage::HAWK, StorePage::S300}) {
    // Pages that are not showing are passed over; the first one that shows gets the call's single
    // press, and the return below keeps the main-page steps from running as well.
    const PageButtons b = ButtonsOf(*nav, page);
    if (!b.page || !b.page->activeInHierarchy()) continue;
    if (shopping && offer->page == page)
      Press(scene, LineButton(store, *offer));
    else
      Press(scene, b.back);
    return;
  }
  // On the main page: open the offer's page, or close the store and play on.
  if (shopping) {
    Press(scene, ButtonsOf(*nav, offer->page).open);
    return;
  }
  // Counted in game time from the close press: closing at 42.0 keeps the store shut until 43.0.
  nextVisitAt_ = Time::time() + kSecondsBetweenVisits;
  visiting_ = false;
  PressPath(scene, kCloseButtonPath);
}

void StartStoreShopper(World& world) {
  // The old shopper must go first. The new one is built before the assignment replaces the
  // pointer, so without this reset both would be registered with the world for a moment.
  RunningShopper().reset();
  RunningShopper() = std::make_unique<StoreShopper>(world);
}

// Does nothing when no shopper runs, so it can be called without a matching start.
void StopStoreShopper() {
  RunningShopper().reset();
}

}  // namespace cg
