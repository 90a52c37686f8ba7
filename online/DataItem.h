// DataItem.h -- one player of the unsorted list that the maintenance list request prints.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace cg {

struct DataItem {
  std::string id;
  std::string username;
  std::string text;
  double score = 0.0;

  // Nullopt when the value is not a JSON object; missing keys keep their defaults.
  static std::optional<DataItem> FromJson(const nlohmann::json& value);
};

}  // namespace cg
