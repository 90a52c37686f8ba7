// main.cpp -- capitalguard-server: options, store, news, then the HTTP server until SIGINT or
// SIGTERM.
#include <spdlog/async.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>

#include "server/GameApi.h"
#include "server/HttpServer.h"
#include "server/NewsFeed.h"
#include "server/PlayerStore.h"
#include "server/ServerOptions.h"

namespace {

// Request lines go to stdout through its buffer; the logger flushes every second and at
// warnings, instead of one write per line (which caps the request rate).
class BufferedStdoutSink : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  void flush_() override { std::fflush(stdout); }
};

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

  // Every connection holds a descriptor: allow as many as the system lets this process have.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  spdlog::init_thread_pool(65536, 1);
  auto log = std::make_shared<spdlog::async_logger>(
      "server", std::make_shared<BufferedStdoutSink>(), spdlog::thread_pool(),
      spdlog::async_overflow_policy::block);
  log->set_pattern("%Y-%m-%dT%H:%M:%S.%eZ %l %v", spdlog::pattern_time_type::utc);
  log->flush_on(spdlog::level::warn);
  spdlog::set_default_logger(log);
  spdlog::flush_every(std::chrono::seconds(1));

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
