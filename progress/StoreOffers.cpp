// StoreOffers.cpp -- the offers a purchase would go through for, priced by the line table.
#include "progress/StoreOffers.h"

#include "progress/UpgradeLines.h"

namespace cg {

namespace {

// Lists the upgrades the saved money can buy now and picks the cheapest. PurchasableOffers chooses
// the records, Missile and Battery map their fields to store lines, and Graded and Switch append
// an offer when its conditions hold. A graded line needs a level that can still advance, money for
// the step's price and a step value that is not at the design's limit. The shop record is only
// read and nothing is kept between calls, so a result goes out of date with the next purchase.
void Graded(std::vector<StoreOffer>& out, const ShopAndMoney& shop, StorePage page, StoreLine line,
            const GradedLineDesign& design, std::int32_t level) {
  const GradedStep step = GradedLineAt(design, level);
  if (LevelCanAdvance(level) && CanPay(shop.Money, step.price) && !AtLimit(design, step.value))
    out.push_back({page, line, step.price});
}

// Any state other than kNotBought yields no offer, so an item that is already paid for is not
// listed again, whatever its current state.
void Switch(std::vector<StoreOffer>& out, const ShopAndMoney& shop, StorePage page, StoreLine line,
            const SwitchLineDesign& design, std::int32_t state) {
  if (state == kNotBought && CanPay(shop.Money, design.price))
    out.push_back({page, line, design.price});
}

// Stinger and Igla records share these four field names and the same price designs. The order of
// the calls is the order in the list, which decides between equal prices in CheapestOffer.
template <class Record>
void Missile(std::vector<StoreOffer>& out, const ShopAndMoney& shop, StorePage page,
             const Record& r) {
  using namespace upgrade_lines;
  Graded(out, shop, page, StoreLine::Distance, kManpadDistance, r.DistantionUpgradeLVL);
  Graded(out, shop, page, StoreLine::Aiming, kManpadAiming, r.AimingUpgradeLVL);
  Graded(out, shop, page, StoreLine::Reloading, kManpadReloading, r.ReloadingUpgradeLVL);
  Switch(out, shop, page, StoreLine::DoubleMissiles, kManpadDoubleMissiles,
         r.DoubleMissilesUpgrade);
}

// The aiming, reloading and second switch buttons take clicks once the battery is bought.
void Battery(std::vector<StoreOffer>& out, const ShopAndMoney& shop, StorePage page,
             std::int32_t equip, std::int32_t aiming, std::int32_t reloading, std::int32_t second,
             const GradedLineDesign& aimingLine, const GradedLineDesign& reloadingLine,
             const SwitchLineDesign& equipLine, const SwitchLineDesign& secondLine) {
  Switch(out, shop, page, StoreLine::Equip, equipLine, equip);
  // Before the battery is bought the page gives at most its equip offer, even if the money would
  // cover an aiming step.
  if (equip == kNotBought) return;
  Graded(out, shop, page, StoreLine::Aiming, aimingLine, aiming);
  Graded(out, shop, page, StoreLine::Reloading, reloadingLine, reloading);
  Switch(out, shop, page, StoreLine::DoubleSystems, secondLine, second);
}

}  // namespace

const char* StorePageName(StorePage page) {
  switch (page) {
    case StorePage::Stinger:
      return "Stinger";
    case StorePage::Igla:
      return "Igla";
    case StorePage::Radar:
      return "radar";
    case StorePage::HAWK:
      return "HAWK";
    case StorePage::S300:
      return "S300";
  }
  return "";
}

std::vector<StoreOffer> PurchasableOffers(const ShopAndMoney& shop) {
  using namespace upgrade_lines;
  std::vector<StoreOffer> out;
  // Zero means Stinger and any other value Igla, the same test StoreControl uses to choose the
  // page it refreshes. A missing record adds no offers.
  if (shop.MissileLauncherType != 0) {
    if (shop.iglaUpgrades) Missile(out, shop, StorePage::Igla, *shop.iglaUpgrades);
  } else if (shop.stingerUpgrades) {
    Missile(out, shop, StorePage::Stinger, *shop.stingerUpgrades);
  }
  // The radar fits the battery pattern by position: its up time takes the Aiming line and its
  // missile tracking the DoubleSystems line. StoreShopper finds buttons by the same line values,
  // so both mappings must change together.
  if (const RadarUpgrades* r = shop.radarUpgrades.get())
    Battery(out, shop, StorePage::Radar, r->Equiped, r->UpTimeUpgradeLVL, r->ReloadingUpgradeLVL,
            r->MissileTrackSystemUpgrade, kRadarUpTime, kRadarReloading, kRadar,
            kRadarMissileTracking);
  if (const HAWKUpgrades* h = shop.hAWKUpgrades.get())
    Battery(out, shop, StorePage::HAWK, h->Equiped, h->AimingUpgradeLVL, h->ReloadingUpgradeLVL,
            h->DoubleSystemUpgrade, kHawkAiming, kHawkReloading, kHawkBattery, kHawkDoubleSystems);
  if (const S300Upgrades* s = shop.s300Upgrades.get())
    Battery(out, shop, StorePage::S300, s->Equiped, s->AimingUpgradeLVL, s->ReloadingUpgradeLVL,
            s->DoubleSystemUpgrade, kS300Aiming, kS300Reloading, kS300Battery, kS300DoubleSystems);
  return out;
}

std::optional<StoreOffer> CheapestOffer(const ShopAndMoney& shop) {
  std::optional<StoreOffer> best;
  // The strict comparison keeps the earlier offer on a tie: prices 300, 200, 200 give the second
  // entry. An empty list gives an empty optional.
  for (const StoreOffer& offer : PurchasableOffers(shop))
    if (!best || offer.price < best->price) best = offer;
  return best;
}

}  // namespace cg
