// ServerOptions.h -- the server's command line and environment: where it listens, which store
// and news file it uses, its limits, and the keys (never logged).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/ClientAddress.h"

namespace cg::server {

struct ServerOptions {
  std::string host = "127.0.0.1";
  std::uint16_t port = 5050;
  std::string store = "sqlite:capitalguard.db";
  std::string newsFile;           // empty: the built-in welcome message
  int threads = 4;                // network threads
  int storeThreads = 8;           // threads making store calls
  int storeQueue = 1024;          // store calls waiting at most; past it, 503
  int storeTimeoutSeconds = 5;    // longest wait for a database connection, lock or statement
  std::uint32_t rateLimit = 30;   // per minute per address on registration and look-ups
  std::uint32_t guessLimit = 20;  // wrong id/name pairs an hour per address and per name
  int readTimeoutSeconds = 10;    // a request must arrive whole within this time
  int maxConnections = 1024;
  int maxConnectionsPerAddress = 32;
  std::vector<IpNetwork> trustProxy;  // peers whose X-Forwarded-For names the client
  bool quiet = false;                 // no line per request

  std::string serverKey;                // CAPITALGUARD_SERVER_KEY, default the game's
  std::string gameIdKey;                // CAPITALGUARD_GAME_ID_KEY, default the game's
  std::optional<std::string> adminKey;  // CAPITALGUARD_ADMIN_KEY; none: /list answers 403
};

struct ParsedOptions {
  ServerOptions options;
  int exitCode = -1;  // >= 0: exit at once with this code (help shown, or a bad option)
};

// Reads argv and the environment. Prints help or the reason for a bad option itself.
ParsedOptions ParseServerOptions(int argc, const char* const* argv);

}  // namespace cg::server
