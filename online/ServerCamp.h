// ServerCamp.h -- the store state a login brings from the server, checked before it replaces
// the player's own: money finite and not negative, every level and state in its range.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "persistence/ShopAndMoney.h"

namespace cg::online {

// Far above what any purse reaches (each step's price grows by a third or more); a server
// copy beyond it is a damaged record, not a career.
inline constexpr std::int32_t kMaxUpgradeLevel = 100000;

// The `camp` of a login answer: a JSON text or object holding a ShopAndMoney record. Null
// when it does not read as one or a value is out of range.
std::shared_ptr<ShopAndMoney> ShopAndMoneyFromServer(const nlohmann::json& camp);
bool InRange(const ShopAndMoney& shop);

}  // namespace cg::online
