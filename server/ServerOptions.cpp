// ServerOptions.cpp -- CLI11 over the command line; keys from the environment.
#include "server/ServerOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <iostream>

#include "platform/io/Settings.h"

namespace cg::server {

namespace {

// Builds the server's options in stages: defaults from the struct, then the command line, then the
// proxy and listen texts, and last the keys from the environment. The first stage to fail prints
// its reason, sets an exit code and ends the parsing, so the options are complete only while
// exitCode is still -1. An environment variable that is set but empty counts as unset.
std::string EnvOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string(fallback);
}

// "HOST:PORT", "[V6]:PORT".
bool SplitListen(const std::string& text, ServerOptions& o) {
  // The last colon is the one before the port, since an IPv6 host holds colons of its own.
  // "[::1]:5050" splits into "[::1]" and 5050, and the brackets are then stripped to leave "::1".
  std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  unsigned port = 0;
  const char* first = text.data() + colon + 1;
  const char* last = text.data() + text.size();
  auto r = std::from_chars(first, last, port);
  // from_chars stops at the first character that is not a digit, so "80x" is caught by the pointer
  // test. 65536 parses but does not fit a port, and a text ending in the colon has no digits at
  // all.
  if (r.ec != std::errc() || r.ptr != last || port > 65535 || first == last) return false;
  // The options are written only after every test has passed, so a refused text leaves the old
  // host and port in place.
  o.host = host;
  o.port = static_cast<std::uint16_t>(port);
  return true;
}

}  // namespace

ParsedOptions ParseServerOptions(int argc, const char* const* argv) {
  ParsedOptions parsed;
  ServerOptions& o = parsed.options;
  CLI::App app{
      "capitalguard-server: the Capital Guard game server.\n"
      "Keys come from CAPITALGUARD_SERVER_KEY (the body cipher, 32 characters),\n"
      "CAPITALGUARD_GAME_ID_KEY and CAPITALGUARD_ADMIN_KEY (for /list; unset: /list answers 403)."};
  std::string listen = o.host + ":" + std::to_string(o.port);
  app.add_option("--listen", listen, "HOST:PORT to listen on (port 0: any free port)")
      ->capture_default_str();
  app.add_option("--store", o.store, "sqlite:PATH or postgres://USER@HOST:PORT/DB")
      ->capture_default_str();
  app.add_option("--news", o.newsFile, "news file (JSON; see server/NEWS_FORMAT.md)");
  app.add_option("--threads", o.threads, "network threads")
      ->check(CLI::Range(1, 256))
      ->capture_default_str();
  app.add_option("--store-threads", o.storeThreads,
                 "threads making store calls (with PostgreSQL, one connection each)")
      ->check(CLI::Range(1, 256))
      ->capture_default_str();
  app.add_option("--store-queue", o.storeQueue,
                 "store calls that may wait for a thread; past it, 503 with Retry-After")
      ->check(CLI::Range(1, 1000000))
      ->capture_default_str();
  app.add_option("--store-timeout", o.storeTimeoutSeconds,
                 "seconds a store call may wait for a database connection, a lock or a statement")
      ->check(CLI::Range(1, 600))
      ->capture_default_str();
  // No range check here, since 0 is a meaningful value that turns the limit off.
  app.add_option("--rate-limit", o.rateLimit,
                 "registrations and look-ups per minute per client address (0: no limit)")
      ->capture_default_str();
  app.add_option("--guess-limit", o.guessLimit,
                 "wrong Game ID and name pairs an hour per client address and per player name "
                 "(0: no limit)")
      ->capture_default_str();
  app.add_option("--read-timeout", o.readTimeoutSeconds, "seconds a request may take to arrive")
      ->check(CLI::Range(1, 3600))
      ->capture_default_str();
  app.add_option("--max-connections", o.maxConnections, "open connections at most")
      ->check(CLI::Range(1, 1000000))
      ->capture_default_str();
  app.add_option("--max-connections-per-address", o.maxConnectionsPerAddress,
                 "open connections at most from one client address (an IPv6 /64)")
      ->check(CLI::Range(1, 1000000))
      ->capture_default_str();
  std::vector<std::string> proxies;
  app.add_option("--trust-proxy", proxies,
                 "CIDR of proxies whose X-Forwarded-For names the client (repeatable)");
  app.add_flag("--quiet", o.quiet, "no log line per request");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also reports --help by throwing. exit prints the help or the error and returns the
    // code, 0 for help, which still tells the caller to stop.
    parsed.exitCode = app.exit(e);
    return parsed;
  }
  // The texts are converted after the parse so that a bad one can be quoted in the message.
  for (const std::string& p : proxies) {
    auto network = ParseNetwork(p);
    if (!network) {
      std::cerr << "capitalguard-server: --trust-proxy wants a CIDR such as 10.0.0.0/8, got \"" << p
                << "\"\n";
      parsed.exitCode = 2;
      return parsed;
    }
    o.trustProxy.push_back(*network);
  }
  if (!SplitListen(listen, o)) {
    std::cerr << "capitalguard-server: --listen wants HOST:PORT, got \"" << listen << "\"\n";
    parsed.exitCode = 2;
    return parsed;
  }
  o.serverKey = EnvOr("CAPITALGUARD_SERVER_KEY", Settings::kDefaultServerKey);
  o.gameIdKey = EnvOr("CAPITALGUARD_GAME_ID_KEY", Settings::kDefaultGameIdKey);
  // Unlike the other two keys this one has no default: unset or empty, adminKey stays without a
  // value.
  if (const char* admin = std::getenv("CAPITALGUARD_ADMIN_KEY"); admin && *admin)
    o.adminKey = admin;
  // Tested after the fallback, so a default key must meet the same length. RequestReader cuts
  // these 32 characters into two halves of 16.
  if (o.serverKey.size() != 32) {
    std::cerr << "capitalguard-server: CAPITALGUARD_SERVER_KEY must have exactly 32 characters\n";
    parsed.exitCode = 2;
  } else if (o.gameIdKey.empty()) {
    std::cerr << "capitalguard-server: CAPITALGUARD_GAME_ID_KEY must not be empty\n";
    parsed.exitCode = 2;
  }
  return parsed;
}

}  // namespace cg::server
