// GameDataTree.cpp -- filling and copying trees of saved records.
#include "persistence/GameDataTree.h"

namespace cg {

namespace {
template <class T>
void Ensure(std::shared_ptr<T>& p) {
  if (!p) p = std::make_shared<T>();
}
template <class T>
std::shared_ptr<T> CopyOf(const std::shared_ptr<T>& p) {
  return p ? std::make_shared<T>(*p) : nullptr;
}
}  // namespace

std::shared_ptr<GameData> GameDataTree::NewEmpty() {
  auto data = std::make_shared<GameData>();
  Complete(*data);
  return data;
}

std::shared_ptr<ShopAndMoney> GameDataTree::NewEmptyShopAndMoney() {
  auto shop = std::make_shared<ShopAndMoney>();
  Complete(*shop);
  return shop;
}

void GameDataTree::Complete(ShopAndMoney& shop) {
  Ensure(shop.stingerUpgrades);
  Ensure(shop.iglaUpgrades);
  Ensure(shop.radarUpgrades);
  Ensure(shop.hAWKUpgrades);
  Ensure(shop.s300Upgrades);
}

void GameDataTree::Complete(GameData& data) {
  Ensure(data.playerData);
  Ensure(data.playerData->shopAndMoney);
  Complete(*data.playerData->shopAndMoney);
  Ensure(data.settingsData);
}

std::shared_ptr<GameData> GameDataTree::DeepCopy(const GameData& data) {
  auto copy = std::make_shared<GameData>(data);
  copy->settingsData = CopyOf(data.settingsData);
  copy->playerData = CopyOf(data.playerData);
  if (copy->playerData && copy->playerData->shopAndMoney) {
    auto& shop = copy->playerData->shopAndMoney;
    shop = CopyOf(shop);
    shop->stingerUpgrades = CopyOf(shop->stingerUpgrades);
    shop->iglaUpgrades = CopyOf(shop->iglaUpgrades);
    shop->radarUpgrades = CopyOf(shop->radarUpgrades);
    shop->hAWKUpgrades = CopyOf(shop->hAWKUpgrades);
    shop->s300Upgrades = CopyOf(shop->s300Upgrades);
  }
  return copy;
}

}  // namespace cg
