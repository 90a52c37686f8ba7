// PlayerStore.cpp -- choosing the store from its URL.
#include "server/PlayerStore.h"

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace cg::server {

// Picks the player store by the URL's prefix and hands its ownership to the caller; connections
// matters only for PostgreSQL.
std::unique_ptr<PlayerStore> OpenStore(const std::string& url, int connections) {
  if (url.starts_with("sqlite:")) {
    std::string path = url.substr(7);
    if (path.empty()) throw StoreError("the store URL sqlite:PATH needs a path");
    return std::make_unique<SqliteStore>(path);
  }
  if (url.starts_with("postgres://") || url.starts_with("postgresql://"))
    return std::make_unique<PostgresStore>(url, connections);
  // Quotes just the text before the first colon, or the whole URL when it has none.
  throw StoreError("unknown store \"" + url.substr(0, url.find(':')) +
                   "\": use sqlite:PATH or postgres://...");
}

}  // namespace cg::server
