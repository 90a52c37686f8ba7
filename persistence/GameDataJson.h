// GameDataJson.h -- the JSON form of the saved records: the payload of gameData.xml and the
// `camp` text (ShopAndMoney) exchanged with the game server.
//
// Keys in declaration order, compact, never a null (an absent text is "", an absent record a
// record of defaults). The reader ignores unknown keys, keeps defaults for missing ones and
// always yields every nested record.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "persistence/GameData.h"

namespace cg {

class GameDataJson {
 public:
  static std::string ToJson(const GameData& data);
  // Null when the text is not JSON or not a record of the expected shape (a known key holding
  // a value of the wrong type, an integer out of range, a number that is not finite).
  static std::shared_ptr<GameData> FromJson(std::string_view text);

  static std::string ShopAndMoneyToJson(const ShopAndMoney& shop);
  static std::shared_ptr<ShopAndMoney> ShopAndMoneyFromJson(std::string_view text);

  // The same forms as JSON values, for embedding in larger documents.
  static nlohmann::ordered_json ToValue(const GameData& data);
  static nlohmann::ordered_json ToValue(const ShopAndMoney& shop);
  static std::shared_ptr<GameData> GameDataFromValue(const nlohmann::ordered_json& value);
  static std::shared_ptr<ShopAndMoney> ShopAndMoneyFromValue(const nlohmann::ordered_json& value);

  // A float32 as the double of its shortest decimal text, so 2.1f is written as 2.1.
  static double FloatForText(float value);
};

}  // namespace cg
