// HttpServer.cpp -- the Beast sessions: admit, read with a deadline, dispatch, answer now or
// later, write (whole or chunked), keep alive; refusals close after a lingering read.
//
// [Loops]    one io_context per thread; answers from other threads come in through its gate
// [Session]  one connection: read, dispatch, write, linger
// [Accept]   admission through the connection table, 503 when there is no room
#include "server/HttpServer.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <spdlog/spdlog.h>
#include <array>
#include <atomic>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <charconv>
#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/ConnectionTable.h"
#include "server/LogWriter.h"

namespace cg::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// At most this many refused connections are told 503 at once; past it they are closed unsaid.
constexpr int kMaxRefusing = 64;
// How long a refused connection may take to finish sending what is then dropped.
constexpr int kLingerSeconds = 5;

// The "Date" header, formatted once a second per thread.
std::string_view DateText() {
  thread_local std::time_t shown = 0;
  thread_local char text[40] = {};
  std::time_t now = std::time(nullptr);
  if (now != shown) {
    shown = now;
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
  }
  return text;
}

void AppendNumber(std::string& out, std::uint64_t n) {
  char digits[24];
  auto r = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, r.ptr);
}

// The status line and headers of an answer, ending with the blank line.
void WriteHead(std::string& out, const HttpResponse& r, bool keepAlive, bool chunked) {
  out.clear();
  out += "HTTP/1.1 ";
  AppendNumber(out, static_cast<std::uint64_t>(r.status));
  out += ' ';
  out += StatusText(r.status);
  out += "\r\nServer: capitalguard-server\r\nDate: ";
  out += DateText();
  out += "\r\nContent-Type: ";
  out += r.contentType;
  if (chunked) {
    out += "\r\nTransfer-Encoding: chunked";
  } else {
    out += "\r\nContent-Length: ";
    AppendNumber(out, r.body.size());
  }
  if (!keepAlive) out += "\r\nConnection: close";
  for (const auto& [name, value] : r.headers) {
    out += "\r\n";
    out += name;
    out += ": ";
    out += value;
  }
  out += "\r\n\r\n";
}

HttpResponse PlainStatus(int status, std::string why = {}) {
  HttpResponse r;
  r.status = status;
  r.body = why.empty() ? StatusText(status) : StatusText(status) + ": " + why;
  return r;
}

}  // namespace

// [Loops] -----------------------------------------------------------------------------------

// Lets other threads post into a loop until it stops; after that, what they send is dropped.
struct LoopGate {
  std::mutex mutex;
  asio::io_context* context = nullptr;
  bool open = true;

  template <class F>
  void Post(F&& f) {
    std::lock_guard lock(mutex);
    if (open) asio::post(*context, std::forward<F>(f));
  }
  void Shut() {
    std::lock_guard lock(mutex);
    open = false;
  }
};

class Session;

struct Loop {
  asio::io_context context{1};
  std::shared_ptr<LoopGate> gate = std::make_shared<LoopGate>();
  // Sessions whose answer comes from another thread; only this loop's thread touches it, so a
  // session always ends on its own loop.
  std::unordered_map<Session*, std::shared_ptr<Session>> waiting;
  Loop() { gate->context = &context; }
};

struct HttpServer::Impl {
  ServerOptions options;
  LogWriter* log;
  std::vector<HttpHandler*> handlers;
  ConnectionTable table;
  std::atomic<bool> stopped{false};
  std::atomic<int> refusing{0};
  std::atomic<std::uint64_t> refused{0};
  std::atomic<std::int64_t> refusalReportedAt{0};
  std::vector<std::unique_ptr<Loop>> loops;
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> work;
  std::unique_ptr<tcp::acceptor> acceptor;
  std::unique_ptr<asio::steady_timer> acceptPauseTimer;
  int reserveFd = -1;  // given up to accept and refuse one connection when descriptors run out
  // Needs no lock: Start touches it before the threads exist, and afterwards only the first loop
  // does.
  std::size_t nextLoop = 0;
  std::vector<std::thread> threads;

  Impl(const ServerOptions& o, LogWriter* l)
      : options(o), log(l), table(o.maxConnections, o.maxConnectionsPerAddress) {
    for (int i = 0; i < std::max(1, o.threads); ++i) {
      loops.push_back(std::make_unique<Loop>());
      work.push_back(asio::make_work_guard(loops.back()->context));
    }
    acceptor = std::make_unique<tcp::acceptor>(loops.front()->context);
    acceptPauseTimer = std::make_unique<asio::steady_timer>(loops.front()->context);
  }
  ~Impl() {
    // Sessions end on their loops' sockets: before the loops go.
    for (auto& l : loops)
      l->waiting.clear();
    acceptPauseTimer.reset();
    acceptor.reset();
    work.clear();
    loops.clear();
    if (reserveFd >= 0) ::close(reserveFd);
  }

  bool Trusted(const IpAddress& a) const {
    for (const IpNetwork& n : options.trustProxy)
      if (n.Contains(a)) return true;
    return false;
  }
  void Accept();
  void Admit(tcp::socket socket, Loop& loop);
  void RefuseWithoutDescriptor();
  void NoteRefusal();
};

// [Session] ---------------------------------------------------------------------------------

namespace {

IpAddress PeerOf(const tcp::socket& s) {
  beast::error_code ec;
  auto endpoint = s.remote_endpoint(ec);
  IpAddress a;
  if (ec) return a;
  auto address = endpoint.address();
  if (address.is_v4()) {
    a = *ParseIp(address.to_string());
  } else {
    auto bytes = address.to_v6().to_bytes();
    std::copy(bytes.begin(), bytes.end(), a.bytes.begin());
  }
  return a;
}

}  // namespace

class Session : public std::enable_shared_from_this<Session>, public HttpResponder {
 public:
  Session(tcp::socket socket, HttpServer::Impl& server, Loop& loop, IpAddress peer)
      : stream_(std::move(socket)),
        server_(server),
        loop_(loop),
        peer_(peer),
        peerTrusted_(!server.options.trustProxy.empty() && server.Trusted(peer)) {}
  ~Session() override {
    if (ticket_) server_.table.Release(*ticket_);
    if (refusing_) server_.refusing.fetch_sub(1);
  }

  void Start(std::shared_ptr<ConnectionTable::Ticket> ticket) {
    ticket_ = std::move(ticket);
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->Read(); });
  }

  // No room: a 503, then the lingering close.
  void StartRefused() {
    refusing_ = true;
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] {
      HttpResponse r = PlainStatus(503, "too many connections");
      r.With("Retry-After", "1");
      r.close = true;
      self->method_ = "-";
      self->path_ = "-";
      self->client_ = self->peer_.ToString();
      self->start_ = std::chrono::steady_clock::now();
      self->Write(std::move(r), false);
    });
  }

  // Closed for a newcomer while it waited for its next request.
  void Evicted() { Close(); }

  void Reply(HttpResponse response) override {
    if (answered_) return;
    answered_ = true;
    Write(std::move(response), keepAlive_);
  }

  std::function<void(HttpResponse)> Defer() override {
    deferred_ = true;
    loop_.waiting[this] = shared_from_this();
    return [weak = weak_from_this(), gate = loop_.gate, serial = serial_](HttpResponse r) {
      gate->Post([weak, serial, r = std::move(r)]() mutable {
        if (auto self = weak.lock()) self->Resume(serial, std::move(r));
      });
    };
  }

 private:
  void Read() {
    ticket_->Idle();
    ++serial_;
    answered_ = deferred_ = false;
    parser_.emplace();
    parser_->header_limit(HttpServer::kMaxHeaderBytes);
    parser_->body_limit(HttpServer::kMaxBodyBytes);
    // The whole request, headers and body, must arrive within the read limit; an idle
    // keep-alive connection is dropped after the same time.
    stream_.expires_after(std::chrono::seconds(server_.options.readTimeoutSeconds));
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
  }

  void OnHeader(beast::error_code ec) {
    if (ec && IsGone(ec)) return Close();
    if (!ticket_->Busy()) return Close();  // closed for a newcomer meanwhile
    start_ = std::chrono::steady_clock::now();
    if (ec) return RefuseRead(ec);
    auto& req = parser_->get();
    if (req.method() == http::verb::connect) {
      // Not a proxy: no tunnel, and what would follow is not HTTP.
      HttpResponse r = PlainStatus(405, "this server is not a proxy");
      r.With("Allow", "GET, POST, PUT");
      return Refuse(std::move(r));
    }
    // Clients that ask before sending a body (curl does above 1 KiB) get their go-ahead.
    if (beast::iequals(req[http::field::expect], "100-continue")) {
      static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      asio::async_write(stream_, asio::buffer(kContinue),
                        [self = shared_from_this()](beast::error_code wec, std::size_t) {
                          if (wec) return self->Close();
                          self->ReadBody();
                        });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    // Most requests end with their header (no body): on to the handler at once.
    if (parser_->is_done()) return Dispatch();
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) {
                       if (ec && IsGone(ec)) return self->Close();
                       if (ec) return self->RefuseRead(ec);
                       self->Dispatch();
                     });
  }

  static bool IsGone(beast::error_code ec) {
    return ec == http::error::end_of_stream || ec == beast::error::timeout ||
           ec == asio::error::connection_reset || ec == asio::error::eof ||
           ec == asio::error::operation_aborted || ec == asio::error::broken_pipe;
  }

  void RefuseRead(beast::error_code ec) {
    if (ec == http::error::body_limit) return Refuse(PlainStatus(413));
    if (ec == http::error::header_limit) return Refuse(PlainStatus(431));
    Refuse(PlainStatus(400, "the request cannot be read as HTTP/1.1"));
  }

  // An answer to a request that was not read whole; the connection then closes after reading
  // and dropping what the client still sends.
  void Refuse(HttpResponse r) {
    auto& req = parser_->get();
    method_ = std::string(req.method_string().substr(0, 16));
    if (method_.empty()) method_ = "?";
    path_ = std::string(req.target().substr(0, req.target().find('?')));
    if (path_.empty()) path_ = "?";
    client_ = peer_.ToString();
    r.close = true;
    answered_ = true;
    Write(std::move(r), false);
  }

  void Dispatch() {
    auto& req = parser_->get();
    HttpRequest request;
    request.method = std::string(req.method_string());
    request.target = std::string(req.target());
    request.path = request.target.substr(0, request.target.find('?'));
    request.body = std::move(req.body());
    if (peerTrusted_) {
      // A proxy speaks for many clients, one request at a time.
      std::string forwarded;
      for (auto [it, end] = req.equal_range("X-Forwarded-For"); it != end; ++it) {
        if (!forwarded.empty()) forwarded += ',';
        forwarded += it->value();
      }
      IpAddress client = ClientBehind(peer_, forwarded, server_.options.trustProxy);
      request.client = client.ToString();
      request.clientKey = client.LimitKey();
    } else {
      if (peerText_.empty()) {
        peerText_ = peer_.ToString();
        peerKey_ = peer_.LimitKey();
      }
      request.client = peerText_;
      request.clientKey = peerKey_;
    }
    request.header = [&req](std::string_view name) -> std::optional<std::string_view> {
      auto it = req.find(name);
      if (it == req.end()) return std::nullopt;
      return it->value();
    };
    method_ = request.method;
    path_ = request.path;
    client_ = request.client;
    keepAlive_ = req.keep_alive();
    try {
      bool taken = false;
      for (HttpHandler* h : server_.handlers)
        if ((taken = h->Handle(request, *this))) break;
      if (!taken) Reply(PlainStatus(404));
    } catch (const std::exception& e) {
      Failed(e.what());
    } catch (...) {
      Failed("an unknown exception");
    }
  }

  // A handler threw: 500 for this request, and a late answer from it is dropped.
  void Failed(const char* what) {
    spdlog::error("{} {}: the handler failed: {}", method_, path_.substr(0, 80), what);
    if (answered_) return;
    if (deferred_) {
      ++serial_;
      loop_.waiting.erase(this);
    }
    answered_ = true;
    Write(PlainStatus(500), keepAlive_);
  }

  void Resume(std::uint64_t serial, HttpResponse r) {
    auto self = shared_from_this();
    loop_.waiting.erase(this);
    if (serial != serial_ || answered_) return;
    answered_ = true;
    Write(std::move(r), keepAlive_);
  }

  void Write(HttpResponse r, bool keepAlive) {
    keepAlive = keepAlive && !r.close && !server_.stopped.load();
    response_ = std::move(r);
    bool chunked = response_.stream != nullptr;
    WriteHead(head_, response_, keepAlive, chunked);
    if (server_.log) {
      double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
              .count();
      server_.log->Request(method_, path_, response_.status, ms, client_);
    }
    // An answer at once still has the request's deadline ahead of it; a later one gets its own.
    if (deferred_ || chunked)
      stream_.expires_after(std::chrono::seconds(server_.options.readTimeoutSeconds));
    std::array<asio::const_buffer, 2> buffers = {asio::buffer(head_), asio::buffer(response_.body)};
    asio::async_write(stream_, buffers,
                      [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
                        if (ec) return self->Close();
                        if (self->response_.stream) return self->NextPiece(keepAlive);
                        self->AfterAnswer(keepAlive);
                      });
  }

  void NextPiece(bool keepAlive) {
    std::shared_ptr<BodySource> source = response_.stream;
    loop_.waiting[this] = shared_from_this();
    source->Next([weak = weak_from_this(), gate = loop_.gate, serial = serial_,
                  keepAlive](BodySource::Piece piece) {
      gate->Post([weak, serial, keepAlive, piece = std::move(piece)]() mutable {
        if (auto self = weak.lock()) self->WritePiece(serial, keepAlive, std::move(piece));
      });
    });
  }

  void WritePiece(std::uint64_t serial, bool keepAlive, BodySource::Piece piece) {
    auto self = shared_from_this();
    loop_.waiting.erase(this);
    if (serial != serial_) return;
    if (piece.failed) return Close();  // the answer cannot be finished: a cut body shows it
    head_.clear();
    bool last = !piece.text;
    if (!last && piece.text->empty()) return NextPiece(keepAlive);
    if (!last) {
      char size[20];
      auto r = std::to_chars(size, size + sizeof size, piece.text->size(), 16);
      head_.append(size, r.ptr);
      head_ += "\r\n";
      head_ += *piece.text;
      head_ += "\r\n";
    } else {
      head_ = "0\r\n\r\n";
    }
    stream_.expires_after(std::chrono::seconds(server_.options.readTimeoutSeconds));
    asio::async_write(stream_, asio::buffer(head_),
                      [self, keepAlive, last](beast::error_code ec, std::size_t) {
                        if (ec) return self->Close();
                        if (!last) return self->NextPiece(keepAlive);
                        self->response_.stream.reset();
                        self->AfterAnswer(keepAlive);
                      });
  }

  void AfterAnswer(bool keepAlive) {
    response_ = HttpResponse();
    if (keepAlive) return Read();
    // Closing: the sending side now, the rest once the client has stopped sending.
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    if (ticket_) ticket_->Idle();
    Linger(0);
  }

  // Reads and drops what the client still sends, up to a bound, then closes: closing with
  // unread data would reset the connection and lose the answer on the client's side.
  void Linger(std::size_t readSoFar) {
    if (readSoFar == 0) {
      stream_.expires_after(
          std::chrono::seconds(std::min(kLingerSeconds, server_.options.readTimeoutSeconds)));
      readSoFar += buffer_.size();
      buffer_.consume(buffer_.size());
    }
    if (readSoFar >= HttpServer::kLingerBytes) return Close();
    if (!drain_) drain_ = std::make_unique<std::array<char, 65536>>();
    stream_.async_read_some(asio::buffer(*drain_), [self = shared_from_this(), readSoFar](
                                                       beast::error_code ec, std::size_t n) {
      if (ec) return self->Close();
      self->Linger(readSoFar + n);
    });
  }

  void Close() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
    stream_.close();
  }

  beast::tcp_stream stream_;
  HttpServer::Impl& server_;
  Loop& loop_;
  IpAddress peer_;
  bool peerTrusted_;
  std::string peerText_, peerKey_;  // the peer's address as text and as limits count it
  std::shared_ptr<ConnectionTable::Ticket> ticket_;
  bool refusing_ = false;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  HttpResponse response_;
  std::string head_;
  std::unique_ptr<std::array<char, 65536>> drain_;
  std::string method_, path_, client_;  // for the log line
  std::chrono::steady_clock::time_point start_;
  std::uint64_t serial_ = 0;  // the request being answered; late answers to others are dropped
  bool keepAlive_ = false;
  bool answered_ = false;
  bool deferred_ = false;
};

// [Accept] ----------------------------------------------------------------------------------

void HttpServer::Impl::NoteRefusal() {
  refused.fetch_add(1);
  // One warning every ten seconds at most: a flood must not flood the log.
  auto now = std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
                 .count();
  std::int64_t last = refusalReportedAt.load();
  if (now - last >= 10 && refusalReportedAt.compare_exchange_strong(last, now))
    spdlog::warn("connections refused for lack of room so far: {}", refused.load());
}

void HttpServer::Impl::Admit(tcp::socket socket, Loop& loop) {
  beast::error_code ec;
  socket.set_option(tcp::no_delay(true), ec);
  IpAddress peer = PeerOf(socket);
  auto session = std::make_shared<Session>(std::move(socket), *this, loop, peer);
  auto ticket = table.Admit(peer.LimitKey(), !Trusted(peer),
                            [weak = std::weak_ptr<Session>(session), gate = loop.gate] {
                              gate->Post([weak] {
                                if (auto s = weak.lock()) s->Evicted();
                              });
                            });
  if (ticket) return session->Start(std::move(ticket));
  NoteRefusal();
  if (refusing.fetch_add(1) < kMaxRefusing) return session->StartRefused();
  refusing.fetch_sub(1);
}

void HttpServer::Impl::RefuseWithoutDescriptor() {
  NoteRefusal();
  if (reserveFd < 0) return;
  ::close(reserveFd);
  reserveFd = -1;
  int fd = ::accept4(acceptor->native_handle(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd >= 0) {
    static const char kFull[] =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\n"
        "Content-Length: 19\r\nRetry-After: 1\r\nConnection: close\r\n\r\nService Unavailable";
    [[maybe_unused]] ssize_t n = ::send(fd, kFull, sizeof kFull - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
  }
  reserveFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

void HttpServer::Impl::Accept() {
  Loop& loop = *loops[nextLoop++ % loops.size()];
  acceptor->async_accept(loop.context, [this, &loop](beast::error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || stopped.load()) return;
    if (!ec) {
      Admit(std::move(socket), loop);
      return Accept();
    }
    if (ec == asio::error::no_descriptors || ec.value() == ENFILE) RefuseWithoutDescriptor();
    // Out of descriptors or memory: accepting again at once would spin; pause a moment while
    // open connections end.
    acceptPauseTimer->expires_after(std::chrono::milliseconds(100));
    acceptPauseTimer->async_wait([this](beast::error_code waited) {
      if (!waited && !stopped.load()) Accept();
    });
  });
}

HttpServer::HttpServer(const ServerOptions& options, LogWriter* log)
    : impl_(std::make_unique<Impl>(options, log)) {}

HttpServer::~HttpServer() {
  Stop();
}

void HttpServer::AddHandler(HttpHandler& handler) {
  impl_->handlers.push_back(&handler);
}

void HttpServer::Listen() {
  beast::error_code ec;
  auto address = asio::ip::make_address(impl_->options.host, ec);
  if (ec)
    throw std::runtime_error("cannot listen on " + impl_->options.host + ": not an IP address");
  tcp::endpoint endpoint(address, impl_->options.port);
  auto fail = [&](const char* what) {
    throw std::runtime_error(std::string("cannot listen on ") + impl_->options.host + ":" +
                             std::to_string(impl_->options.port) + ": " + what + ": " +
                             ec.message());
  };
  impl_->acceptor->open(endpoint.protocol(), ec);
  if (ec) fail("open");
  impl_->acceptor->set_option(asio::socket_base::reuse_address(true), ec);
  impl_->acceptor->bind(endpoint, ec);
  if (ec) fail("bind");
  impl_->acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) fail("listen");
  impl_->reserveFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// With port 0 configured, the system picks a port at bind and this returns the real one. It
// returns 0 if the acceptor is not open.
std::uint16_t HttpServer::Port() const {
  beast::error_code ec;
  return impl_->acceptor->local_endpoint(ec).port();
}

int HttpServer::OpenConnections() const {
  return impl_->table.Open();
}

void HttpServer::Start() {
  asio::post(impl_->loops.front()->context, [impl = impl_.get()] { impl->Accept(); });
  for (auto& loop : impl_->loops) {
    impl_->threads.emplace_back([l = loop.get()] {
      // A throw from a completion handler ends only that handler's connection.
      for (;;) {
        try {
          l->context.run();
          return;
        } catch (const std::exception& e) {
          spdlog::error("network loop: {}", e.what());
        } catch (...) {
          spdlog::error("network loop: an unknown exception");
        }
      }
    });
  }
}

void HttpServer::Stop() {
  if (impl_->stopped.exchange(true)) {
    for (auto& t : impl_->threads)
      if (t.joinable()) t.join();
    return;
  }
  for (auto& loop : impl_->loops)
    loop->gate->Shut();
  for (auto& loop : impl_->loops)
    loop->context.stop();
  for (auto& t : impl_->threads)
    if (t.joinable()) t.join();
  impl_->threads.clear();
}

void HttpServer::RunUntilSignal() {
  // Listening for the signals before the first request is taken: one sent as soon as the
  // server answers must stop it cleanly, not end it.
  asio::io_context signals;
  asio::signal_set set(signals, SIGINT, SIGTERM);
  set.async_wait([](beast::error_code, int) {});
  Start();
  signals.run();
  Stop();
}

}  // namespace cg::server
