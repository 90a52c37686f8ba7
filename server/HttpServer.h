// HttpServer.h -- the transport: Boost.Beast over Boost.Asio, one event loop per thread. Reads
// each request whole (GET bodies included) within a time limit and a size limit, hands it to
// its handlers in the order they were added, writes the answer (whole or chunked) and logs one
// line per request (never a body or a key). The loops never wait on anything but the network:
// a handler that needs a store answers later, from its own threads.
//
// Connections are capped in all and per client address; when a newcomer finds no room, the
// connection idle longest is closed for it, and only when none is idle is the newcomer told
// 503. A request it cannot take (too large, malformed) is answered and its connection closed
// after the rest of what the client sends has been read and dropped, so a client still sending
// reads the answer instead of a reset.
#pragma once

#include <cstdint>
#include <memory>

#include "server/HttpExchange.h"
#include "server/ServerOptions.h"

namespace cg::server {

class LogWriter;

class HttpServer {
 public:
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
  static constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
  // What is read and dropped after a refused request before its connection closes.
  static constexpr std::size_t kLingerBytes = 16 << 20;

  // `log`: a line per request; none, and the server is silent.
  explicit HttpServer(const ServerOptions& options, LogWriter* log = nullptr);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Handlers are tried in the order they were added; a request none takes gets 404. Add them
  // before Start; they must outlive the server.
  void AddHandler(HttpHandler& handler);

  // Binds and listens; throws std::runtime_error with the reason when it cannot.
  void Listen();
  std::uint16_t Port() const;  // the bound port (useful with port 0)
  // Starts the network threads and returns.
  void Start();
  // Stops accepting, ends every connection and joins the threads. Safe to call twice.
  void Stop();
  // Starts, blocks until SIGINT or SIGTERM, then stops.
  void RunUntilSignal();

  int OpenConnections() const;

  struct Impl;  // the loops, the acceptor and the connection table, shared with the sessions

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace cg::server
