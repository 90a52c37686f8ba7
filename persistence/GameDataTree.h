// GameDataTree.h -- building complete GameData trees: every nested record present.
#pragma once

#include <memory>

#include "persistence/GameData.h"

namespace cg {

class GameDataTree {
 public:
  // Version 0, every nested record present with zeros, false and empty texts.
  static std::shared_ptr<GameData> NewEmpty();
  // Money, launcher and the five upgrade records, all zero.
  static std::shared_ptr<ShopAndMoney> NewEmptyShopAndMoney();
  // Adds every missing nested record (defaults) in place; present ones are kept.
  static void Complete(GameData& data);
  static void Complete(ShopAndMoney& shop);
  // A copy that shares no record with the original.
  static std::shared_ptr<GameData> DeepCopy(const GameData& data);
};

}  // namespace cg
