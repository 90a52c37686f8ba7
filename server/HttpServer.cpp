// HttpServer.cpp -- the Beast sessions: accept, read with a deadline, answer, keep alive.
#include "server/HttpServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <optional>

namespace cg::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Paths are echoed in the log; keep them printable and short.
std::string LogSafe(std::string_view path) {
  std::string out;
  // The space is replaced too, because the log line separates its fields with spaces: "/a b"
  // becomes "/a?b". Bytes above 126 fail the test whether char is signed or not.
  for (char c : path.substr(0, 80))
    out += (c > 32 && c < 127) ? c : '?';
  return out;
}

}  // namespace

// Shared by all sessions and loops. Members are destroyed in reverse order, so the acceptor, the
// timer and the work guards, which refer to the loops, go before them.
struct HttpServer::Impl {
  ServerOptions options;
  GameApi& api;
  RequestLog log;
  // Sessions left in the loop at shutdown count themselves out when it is destroyed, so the
  // counters outlive it.
  std::atomic<int> open{0};
  // Set once by Stop; read by the accept handlers and by Write on the loop threads.
  std::atomic<bool> stopped{false};
  // One loop per thread, each running its own connections: no strand and no shared queue
  // between threads. The first loop also accepts and hands new connections round the loops.
  std::vector<std::unique_ptr<asio::io_context>> loops;
  // Keeps run() from returning on a loop that has no connection yet.
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> work;
  std::unique_ptr<tcp::acceptor> acceptor;
  std::unique_ptr<asio::steady_timer> acceptPauseTimer;
  // Needs no lock: Start touches it before the threads exist, and afterwards only the first loop
  // does.
  std::size_t nextLoop = 0;
  std::vector<std::thread> threads;

  Impl(const ServerOptions& o, GameApi& a, RequestLog l) : options(o), api(a), log(std::move(l)) {
    // A thread count of zero or less still gives one loop, which loops.front() below relies on.
    for (int i = 0; i < std::max(1, o.threads); ++i) {
      loops.push_back(std::make_unique<asio::io_context>(1));
      work.push_back(asio::make_work_guard(*loops.back()));
    }
    acceptor = std::make_unique<tcp::acceptor>(*loops.front());
    acceptPauseTimer = std::make_unique<asio::steady_timer>(*loops.front());
  }

  void Accept();
};

namespace {

// One connection, handling one request at a time: Read, OnHeader, ReadBody, OnRead, Write,
// OnWrite, and back to Read while the connection is kept alive. Each pending operation holds a
// shared pointer to the session, so it lives exactly as long as something is still to come.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, HttpServer::Impl& server)
      : stream_(std::move(socket)), server_(server) {
    // The peer may already be gone. Accept has counted this connection by now, and a throw here
    // would skip the destructor that takes the count back, hence the error code.
    beast::error_code ec;
    auto endpoint = stream_.socket().remote_endpoint(ec);
    address_ = ec ? std::string("?") : endpoint.address().to_string();
  }
  ~Session() { server_.open.fetch_sub(1); }

  // Called on the accepting loop's thread; the dispatch moves the work to the session's own loop.
  // It cannot be part of the constructor, since shared_from_this needs an owning shared pointer
  // first.
  void Run() {
    asio::dispatch(stream_.get_executor(),
                   beast::bind_front_handler(&Session::Read, shared_from_this()));
  }

 private:
  void Read() {
    // A Beast parser serves one message only, so each request gets a new one. The buffer is kept,
    // as it may already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(HttpServer::kMaxHeaderBytes);
    parser_->body_limit(HttpServer::kMaxBodyBytes);
    // The whole request, headers and body, must arrive within the read limit; an idle
    // keep-alive connection is dropped after the same time.
    stream_.expires_after(std::chrono::seconds(server_.options.readTimeoutSeconds));
    started_ = false;
    http::async_read_header(stream_, buffer_, *parser_,
                            beast::bind_front_handler(&Session::OnHeader, shared_from_this()));
  }

  void OnHeader(beast::error_code ec, std::size_t) {
    // Errors in the header are sorted in OnRead together with those of the body.
    if (ec) return OnRead(ec, 0);
    // Timing starts once the header is in, so the idle wait on a kept-alive connection does not
    // count in the log.
    start_ = std::chrono::steady_clock::now();
    started_ = true;
    // Clients that ask before sending a body (curl does above 1 KiB) get their go-ahead.
    if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
      auto go = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
      // The message must live until the write completes; OnContinue releases it. The deadline set
      // in Read keeps running meanwhile.
      response_ = go;
      http::async_write(stream_, *go,
                        beast::bind_front_handler(&Session::OnContinue, shared_from_this()));
      return;
    }
    ReadBody();
  }

  void OnContinue(beast::error_code ec, std::size_t) {
    response_.reset();
    if (ec) return Close();
    ReadBody();
  }

  // Continues with the same parser and buffer, so the header is not read again.
  void ReadBody() {
    http::async_read(stream_, buffer_, *parser_,
                     beast::bind_front_handler(&Session::OnRead, shared_from_this()));
  }

  void OnRead(beast::error_code ec, std::size_t) {
    // When the header failed, start_ would still hold the time of the previous request, or none.
    if (!started_) start_ = std::chrono::steady_clock::now();
    // The peer has gone or the deadline has passed, so the connection closes without an answer.
    // The limit and syntax errors below do get one.
    if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
        ec == asio::error::connection_reset || ec == asio::error::eof ||
        ec == asio::error::operation_aborted) {
      return Close();
    }
    if (ec == http::error::body_limit) return Refuse(413);
    if (ec == http::error::header_limit) return Refuse(431);
    if (ec) return Refuse(400);

    auto& req = parser_->get();
    ApiRequest request;
    request.method = std::string(req.method_string());
    request.target = std::string(req.target());
    // Moving the body out leaves the header fields intact; the lines below still read them.
    request.body = std::move(req.body());
    request.clientAddress = address_;
    if (auto it = req.find("X-Admin-Key"); it != req.end())
      request.adminKey = std::string(it->value());
    // Runs on this loop's thread, so the loop's other connections wait until it returns. With
    // several loops, calls to the API and to the log come from several threads at once.
    ApiResponse answer = server_.api.Handle(request);
    Write(answer, req.keep_alive(), request.method, request.target);
  }

  // An answer for a request that could not be read; the connection ends after it.
  void Refuse(int status) {
    ApiResponse answer;
    answer.status = status;
    answer.body = StatusText(status);
    // The parse may have stopped before the method or target was known; an empty one is logged as
    // "?".
    std::string method = parser_ ? std::string(parser_->get().method_string()) : "?";
    std::string target = parser_ ? std::string(parser_->get().target()) : "?";
    Write(answer, false, method.empty() ? "?" : method, target.empty() ? "?" : target);
  }

  void Write(const ApiResponse& answer, bool keepAlive, const std::string& method,
             const std::string& target) {
    auto res = std::make_shared<http::response<http::string_body>>(
        static_cast<http::status>(answer.status), 11);
    res->set(http::field::server, "capitalguard-server");
    res->set(http::field::content_type, answer.contentType);
    if (!answer.allow.empty()) res->set(http::field::allow, answer.allow);
    if (answer.retryAfterSeconds > 0)
      res->set(http::field::retry_after, std::to_string(answer.retryAfterSeconds));
    res->body() = answer.body;
    // Once the server is stopping, the answer announces that the connection will close.
    res->keep_alive(keepAlive && !server_.stopped.load());
    // Sets Content-Length from the body, so it has to come after the body is filled in.
    res->prepare_payload();
    if (server_.log) {
      double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
              .count();
      char time[32];
      std::snprintf(time, sizeof time, "%.3f", ms);
      // The query is cut off and never reaches the log.
      std::string path = target.substr(0, target.find('?'));
      server_.log(method + " " + LogSafe(path) + " " + std::to_string(answer.status) + " " + time +
                  "ms " + address_);
    }
    // async_write only refers to the message; this member keeps it alive until OnWrite.
    response_ = res;
    http::async_write(
        stream_, *res,
        beast::bind_front_handler(&Session::OnWrite, shared_from_this(), res->keep_alive()));
  }

  // The next request is read only after this answer is out, so answers leave in the order of the
  // requests.
  void OnWrite(bool keepAlive, beast::error_code ec, std::size_t) {
    response_.reset();
    if (ec || !keepAlive) return Close();
    Read();
  }

  // Errors are ignored, as the peer may have closed first. Nothing new is started here, so the
  // session is destroyed once its last handler is done, and the count drops.
  void Close() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    stream_.close();
  }

  beast::tcp_stream stream_;
  HttpServer::Impl& server_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::shared_ptr<void> response_;
  std::string address_;
  std::chrono::steady_clock::time_point start_;
  bool started_ = false;
};

}  // namespace

void HttpServer::Impl::Accept() {
  // Round robin: with three loops the connections go to 0, 1, 2, 0 and so on. The new socket
  // belongs to the chosen loop, while this handler runs on the first one.
  asio::io_context& loop = *loops[nextLoop++ % loops.size()];
  acceptor->async_accept(loop, [this](beast::error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || stopped.load()) return;
    if (!ec) {
      // fetch_add returns the count before the addition. With a limit of 2, the third connection
      // sees 2 and is turned away. An accepted one keeps its count until the Session destructor
      // takes it back.
      if (open.fetch_add(1) >= options.maxConnections) {
        // Over the cap: the newcomer is turned away at once instead of queueing unseen.
        open.fetch_sub(1);
        beast::error_code ignored;
        socket.close(ignored);
      } else {
        // Sends small answers without waiting to fill a packet. Passing ec keeps a failure here
        // from throwing; the connection is served all the same.
        socket.set_option(tcp::no_delay(true), ec);
        std::make_shared<Session>(std::move(socket), *this)->Run();
      }
    } else {
      // Out of descriptors or memory: accepting again at once would spin; pause a moment while
      // open connections end.
      acceptPauseTimer->expires_after(std::chrono::milliseconds(100));
      acceptPauseTimer->async_wait([this](beast::error_code waited) {
        if (!waited && !stopped.load()) Accept();
      });
      return;
    }
    Accept();
  });
}

HttpServer::HttpServer(const ServerOptions& options, GameApi& api, RequestLog log)
    : impl_(std::make_unique<Impl>(options, api, std::move(log))) {}

HttpServer::~HttpServer() {
  Stop();
}

// Must come before Start. Binding happens here, on the caller's thread, so a bad address or a port
// in use is reported as an exception before any thread runs.
void HttpServer::Listen() {
  beast::error_code ec;
  auto address = asio::ip::make_address(impl_->options.host, ec);
  if (ec)
    throw std::runtime_error("cannot listen on " + impl_->options.host + ": not an IP address");
  tcp::endpoint endpoint(address, impl_->options.port);
  // Takes ec by reference, so the message is that of the step that has just failed.
  auto fail = [&](const char* what) {
    throw std::runtime_error(std::string("cannot listen on ") + impl_->options.host + ":" +
                             std::to_string(impl_->options.port) + ": " + what + ": " +
                             ec.message());
  };
  impl_->acceptor->open(endpoint.protocol(), ec);
  if (ec) fail("open");
  // Set before bind, where it takes effect: a restart can then take the port while old connections
  // linger. Its error is not checked, and bind overwrites it.
  impl_->acceptor->set_option(asio::socket_base::reuse_address(true), ec);
  impl_->acceptor->bind(endpoint, ec);
  if (ec) fail("bind");
  impl_->acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) fail("listen");
}

// With port 0 configured, the system picks a port at bind and this returns the real one. It
// returns 0 if the acceptor is not open.
std::uint16_t HttpServer::Port() const {
  beast::error_code ec;
  return impl_->acceptor->local_endpoint(ec).port();
}

int HttpServer::OpenConnections() const {
  return impl_->open.load();
}

// The first accept is started before the threads, so the first loop has it waiting when it begins
// to run.
void HttpServer::Start() {
  impl_->Accept();
  for (auto& loop : impl_->loops)
    impl_->threads.emplace_back([l = loop.get()] { l->run(); });
}

// May be called again, as the destructor does after RunUntilSignal. It must not be called from a
// loop's own thread, which cannot join itself.
void HttpServer::Stop() {
  if (impl_->stopped.exchange(true)) {
    for (auto& t : impl_->threads)
      if (t.joinable()) t.join();
    return;
  }
  // A request being handled finishes (its write is committed); every connection then ends
  // with its loop.
  for (auto& loop : impl_->loops)
    loop->stop();
  for (auto& t : impl_->threads)
    if (t.joinable()) t.join();
  impl_->threads.clear();
}

// Blocks the caller. The signals have a loop of their own whose only work is this one wait, so
// run() returns after the first signal and Stop runs outside the server's threads.
void HttpServer::RunUntilSignal() {
  asio::io_context signals;
  asio::signal_set set(signals, SIGINT, SIGTERM);
  set.async_wait([](beast::error_code, int) {});
  signals.run();
  Stop();
}

}  // namespace cg::server
