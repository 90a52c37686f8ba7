// main.cpp -- capitalguard-server: options, store, news, then the HTTP server until SIGINT or
// SIGTERM.
#include <spdlog/async.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <exception>

#include "server/GameApi.h"
#include "server/HttpServer.h"
#include "server/NewsFeed.h"
#include "server/PlayerStore.h"
#include "server/ServerOptions.h"

namespace {

// Store URLs may carry a password: show only what comes before it.
std::string StoreForLog(const std::string& url) {
  std::size_t scheme = url.find("://");
  std::size_t at = url.find('@');
  if (scheme == std::string::npos || at == std::string::npos) return url;
  std::size_t colon = url.find(':', scheme + 3);
  if (colon == std::string::npos || colon > at) return url;
  return url.substr(0, colon) + ":***" + url.substr(at);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace cg::server;
  ParsedOptions parsed = ParseServerOptions(argc, argv);
  if (parsed.exitCode >= 0) return parsed.exitCode;
  const ServerOptions& options = parsed.options;

  spdlog::init_thread_pool(16384, 1);
  auto log = std::make_shared<spdlog::async_logger>(
      "server", std::make_shared<spdlog::sinks::stdout_sink_mt>(), spdlog::thread_pool(),
      spdlog::async_overflow_policy::block);
  log->set_pattern("%Y-%m-%dT%H:%M:%S.%eZ %l %v", spdlog::pattern_time_type::utc);
  spdlog::set_default_logger(log);

  int code = 0;
  try {
    NewsFeed news = options.newsFile.empty() ? NewsFeed() : NewsFeed::FromFile(options.newsFile);
    std::unique_ptr<PlayerStore> store = OpenStore(options.store, options.threads);
    GameApi api(options, *store, std::move(news));
    HttpServer::RequestLog requestLog;
    if (!options.quiet) requestLog = [](const std::string& line) { spdlog::info(line); };
    HttpServer server(options, api, requestLog);
    server.Listen();
    spdlog::info(
        "capitalguard-server listening on {}:{} with {} threads, store {} ({} players, "
        "schema {}), news {}",
        options.host, server.Port(), options.threads, StoreForLog(options.store), store->Count(),
        store->SchemaVersion(),
        options.newsFile.empty() ? std::string("built-in") : options.newsFile);
    log->flush();
    server.Start();
    server.RunUntilSignal();
    spdlog::info("capitalguard-server stopped");
  } catch (const std::exception& e) {
    log->flush();
    std::fprintf(stderr, "capitalguard-server: %s\n", e.what());
    code = 1;
  }
  spdlog::shutdown();
  return code;
}
