// PlayerScoreListItem.cpp -- reading the ranked list.
#include "online/PlayerScoreListItem.h"

#include "online/JsonFields.h"

namespace cg {

// Turns the text of a JSON array into leaderboard entries, in the order received. Parsing runs
// without exceptions: damaged text yields a discarded value, which fails the array test and so
// ends as an empty list.
std::vector<PlayerScoreListItem> PlayerScoreListItem::ListFromJson(const std::string& text) {
  std::vector<PlayerScoreListItem> out;
  auto list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) return out;
  for (const auto& value : list) {
    if (!value.is_object()) continue;
    PlayerScoreListItem item;
    item.sequence = online::NumberOr(value, "sequence", 0.0);
    item.id = online::NumberOr(value, "id", 0.0);
    item.score = online::NumberOr(value, "score", 0.0);
    item.username = online::TextOr(value, "username");
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace cg
