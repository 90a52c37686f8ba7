// HttpServer.h -- the transport: Boost.Beast over Boost.Asio on several threads. Reads each
// request whole (GET bodies included) within a time limit and a size limit, hands it to the
// GameApi, writes the answer and logs one line per request (never a body or a key).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/GameApi.h"
#include "server/ServerOptions.h"

namespace cg::server {

class HttpServer {
 public:
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
  static constexpr std::size_t kMaxHeaderBytes = 16 * 1024;

  // A line per request; the server is silent without one.
  using RequestLog = std::function<void(const std::string& line)>;

  HttpServer(const ServerOptions& options, GameApi& api, RequestLog log = {});
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and listens; throws std::runtime_error with the reason when it cannot.
  void Listen();
  std::uint16_t Port() const;  // the bound port (useful with port 0)
  // Starts the worker threads and returns.
  void Start();
  // Stops accepting, ends every connection and joins the threads. Safe to call twice.
  void Stop();
  // Blocks until SIGINT or SIGTERM, then stops.
  void RunUntilSignal();

  int OpenConnections() const;

  struct Impl;  // the loop and the acceptor, shared with the sessions

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace cg::server
