// fuzz_online_answers.cpp -- any bytes as a game server answer the menu reads: the news record,
// the ranked list, the player list and a login's store state. Readers never crash, and a store
// state they accept is always in range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "online/DataItem.h"
#include "online/JsonFields.h"
#include "online/MessageData.h"
#include "online/PlayerScoreListItem.h"
#include "online/ServerCamp.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cg::Log::SetMuted(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)cg::MessageData::FromJson(text);
  for (const cg::PlayerScoreListItem& item : cg::PlayerScoreListItem::ListFromJson(text)) {
    (void)cg::online::TruncToInt32(item.sequence);
    (void)cg::online::TruncToInt32(item.score);
  }
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_array())
    for (const auto& value : json)
      if (!cg::DataItem::FromJson(value)) break;
  if (json.is_object()) {
    if (auto score = cg::online::NumberAt(json, "score")) (void)cg::online::RoundToInt32(*score);
    if (json.contains("camp"))
      if (auto shop = cg::online::ShopAndMoneyFromServer(json["camp"]))
        if (!cg::online::InRange(*shop) || !std::isfinite(shop->Money)) std::abort();
  }
  return 0;
}
