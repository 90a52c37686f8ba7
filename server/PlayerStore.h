// PlayerStore.h -- where players live: registration, look-up, upload and ranking, behind one
// interface with an SQLite and a PostgreSQL implementation.
//
// Every write is one transaction and returns only once it is committed. Store faults (a broken
// database, a lost connection) are thrown as StoreError and answered with 500.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cg::server {

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct NewPlayer {
  std::string username;
  std::string text;  // device facts at registration, a JSON object text
  double score = 0.0;
  std::string camp;  // ShopAndMoney in its JSON form
};

struct PlayerRecord {
  std::int32_t id = 0;
  std::string username;
  std::string text;
  double score = 0.0;
  std::string camp;
};

// One row of the leaderboard; `sequence` is the rank counted from 1.
struct RankedPlayer {
  std::int64_t sequence = 0;
  std::int32_t id = 0;
  double score = 0.0;
  std::string username;
};

enum class StoreStatus { Ok, NotFound, NameTaken, IdTaken };

class PlayerStore {
 public:
  virtual ~PlayerStore() = default;

  // Registers under `id`: IdTaken or NameTaken when either is already in use (names compare
  // exactly).
  virtual StoreStatus Insert(std::int32_t id, const NewPlayer& player) = 0;
  virtual std::optional<PlayerRecord> Find(std::int32_t id) = 0;
  // Stores the score, and the camp when one is given, of the player with this number and name;
  // NotFound when no player has both.
  virtual StoreStatus Update(std::int32_t id, const std::string& username, double score,
                             const std::string* camp) = 0;
  // The best `top` players (higher score first, ties: the earlier registration first) and,
  // when the player is not among them, the player's own row with its true rank after them.
  // Nothing when the number is unknown.
  virtual std::optional<std::vector<RankedPlayer>> Leaderboard(std::int32_t id,
                                                               std::size_t top) = 0;
  virtual std::vector<PlayerRecord> All() = 0;
  virtual std::int64_t Count() = 0;
  virtual int SchemaVersion() = 0;
};

// Opens the store a `--store` URL names: "sqlite:PATH" or "postgres://..." (also
// "postgresql://..."). Throws StoreError with a readable reason.
std::unique_ptr<PlayerStore> OpenStore(const std::string& url, int connections);

}  // namespace cg::server
