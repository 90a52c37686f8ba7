// fuzz_game_data_json.cpp -- any bytes as the deciphered save or the server's camp text: the
// reader yields complete records or nothing, and writing what it read is stable.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persistence/GameDataJson.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cg::Log::SetMuted(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto d = cg::GameDataJson::FromJson(text)) {
    if (!d->playerData || !d->settingsData || !d->playerData->shopAndMoney ||
        !d->playerData->shopAndMoney->s300Upgrades)
      std::abort();
    const std::string once = cg::GameDataJson::ToJson(*d);
    auto back = cg::GameDataJson::FromJson(once);
    if (!back || cg::GameDataJson::ToJson(*back) != once) std::abort();
  }
  if (auto shop = cg::GameDataJson::ShopAndMoneyFromJson(text)) {
    const std::string once = cg::GameDataJson::ShopAndMoneyToJson(*shop);
    auto back = cg::GameDataJson::ShopAndMoneyFromJson(once);
    if (!back || cg::GameDataJson::ShopAndMoneyToJson(*back) != once) std::abort();
  }
  return 0;
}
