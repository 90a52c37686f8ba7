// PlayerScoreListItem.h -- one ranked entry of the leaderboard as the server sends it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cg {

struct PlayerScoreListItem {
  double sequence = 0.0;  // the rank to show
  double id = 0.0;        // the player's number
  double score = 0.0;     // best level score
  std::string username;

  // The items of a JSON array text; empty when the text is not one. Entries that are not
  // objects are skipped; missing keys keep their defaults.
  static std::vector<PlayerScoreListItem> ListFromJson(const std::string& text);
};

}  // namespace cg
