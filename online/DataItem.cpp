// DataItem.cpp -- reading a list item; an "id" sent as a number is kept as its text.
#include "online/DataItem.h"

#include "online/JsonFields.h"

namespace cg {

std::optional<DataItem> DataItem::FromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  DataItem item;
  item.id = online::TextOr(value, "id");
  item.username = online::TextOr(value, "username");
  item.text = online::TextOr(value, "text");
  item.score = online::NumberOr(value, "score", 0.0);
  return item;
}

}  // namespace cg
