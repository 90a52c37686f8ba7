// StoreOffers.h -- what the store would sell right now: every offer whose button takes a click
// and whose purchase would go through, read from the saved shop record and the line table.
#pragma once

#include <optional>
#include <vector>

#include "persistence/ShopAndMoney.h"

namespace cg {

enum class StorePage { Stinger, Igla, Radar, HAWK, S300 };
// The offer's line on its page: the graded lines and the paid switch lines.
enum class StoreLine { Distance, Aiming, Reloading, DoubleMissiles, Equip, DoubleSystems };

struct StoreOffer {
  StorePage page = StorePage::Stinger;
  StoreLine line = StoreLine::Distance;
  double price = 0.0;
};

// The name the battle report gives a page: "Stinger", "Igla", "radar", "HAWK", "S300".
const char* StorePageName(StorePage page);

// Offers of the carried missile's page and of the three battery pages (the other missile's
// upgrades do not fight), in page order. Battery upgrades count once the battery is bought.
std::vector<StoreOffer> PurchasableOffers(const ShopAndMoney& shop);
// The cheapest of them (the first of equal prices), if any.
std::optional<StoreOffer> CheapestOffer(const ShopAndMoney& shop);

}  // namespace cg
