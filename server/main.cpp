// main.cpp -- capitalguard-server: options, store, news, then the HTTP server until SIGINT or
// SIGTERM.
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <mutex>

#include "server/GameApi.h"
#include "server/HttpServer.h"
#include "server/LogWriter.h"
#include "server/NewsFeed.h"
#include "server/PlayerStore.h"
#include "server/ServerOptions.h"

namespace {

// Everything the server logs goes out through one writer, the request lines and the rest
// alike; a warning or an error is written out at once.
class LogWriterSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit LogWriterSink(cg::server::LogWriter& writer) : writer_(writer) {}

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    auto level = spdlog::level::to_string_view(msg.level);
    writer_.Line(std::string_view(level.data(), level.size()),
                 std::string_view(msg.payload.data(), msg.payload.size()));
    if (msg.level >= spdlog::level::warn) writer_.Flush();
  }
  void flush_() override { writer_.Flush(); }

 private:
  cg::server::LogWriter& writer_;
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

  // A log reader that goes away must not end the server: its lines are dropped instead.
  std::signal(SIGPIPE, SIG_IGN);
  // Every connection holds a descriptor: allow as many as the system lets this process have.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  LogWriter writer(STDOUT_FILENO);
  auto log = std::make_shared<spdlog::logger>("server", std::make_shared<LogWriterSink>(writer));
  log->set_level(spdlog::level::info);
  spdlog::set_default_logger(log);

  int code = 0;
  try {
    NewsFeed news = options.newsFile.empty() ? NewsFeed() : NewsFeed::FromFile(options.newsFile);
    std::unique_ptr<PlayerStore> store =
        OpenStore(options.store, options.storeThreads, options.storeTimeoutSeconds);
    GameApi api(options, *store, std::move(news));
    HttpServer server(options, options.quiet ? nullptr : &writer);
    server.AddHandler(api);
    server.Listen();
    spdlog::info(
        "capitalguard-server listening on {}:{} with {} network and {} store threads, store {} "
        "({} players, schema {}), news {}",
        options.host, server.Port(), options.threads, options.storeThreads,
        StoreForLog(options.store), store->Count(), store->SchemaVersion(),
        options.newsFile.empty() ? std::string("built-in") : options.newsFile);
    writer.Flush();
    server.RunUntilSignal();
    spdlog::info("capitalguard-server stopped");
  } catch (const std::exception& e) {
    writer.Flush();
    std::fprintf(stderr, "capitalguard-server: %s\n", e.what());
    code = 1;
  }
  // The writer goes before the logger would: nothing may log into it from here on.
  spdlog::set_default_logger(std::make_shared<spdlog::logger>("stopped"));
  return code;
}
