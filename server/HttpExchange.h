// HttpExchange.h -- what the transport hands a request handler and takes back: the request,
// the answer (whole, or streamed in chunks), and the handler interface. Handlers are tried in
// the order they were added to the HttpServer; the game API is one, and a handler for other
// paths (static files, say) is added beside it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cg::server {

struct HttpRequest {
  std::string method;  // "GET", "POST", ...
  std::string target;  // as sent, with any query
  std::string path;    // the target without its query
  std::string body;
  std::string client;     // the client's address (the peer, or from X-Forwarded-For)
  std::string clientKey;  // the address as limits count it: IPv4 whole, IPv6 by its /64

  // A request header's value; valid only until the handler returns.
  std::optional<std::string_view> Header(std::string_view name) const {
    return header ? header(name) : std::nullopt;
  }
  std::function<std::optional<std::string_view>(std::string_view)> header;
};

// The body of an answer that comes in pieces (a long list). `Next` is called again only after
// the previous piece was written; it hands over the next piece, or nothing at the end, from any
// thread. A piece that cannot be made ends the answer with `failed` set: the connection closes.
class BodySource {
 public:
  struct Piece {
    std::optional<std::string> text;  // nothing: the end
    bool failed = false;
  };
  virtual ~BodySource() = default;
  virtual void Next(std::function<void(Piece)> deliver) = 0;
};

struct HttpResponse {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
  std::vector<std::pair<std::string, std::string>> headers;  // Allow, Retry-After, ...
  std::shared_ptr<BodySource> stream;                        // set: the body comes from it, chunked
  bool close = false;                                        // end the connection after this answer

  HttpResponse& With(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
  }
};

// How a handler answers: at once on the calling thread, or later from any thread.
class HttpResponder {
 public:
  virtual ~HttpResponder() = default;
  virtual void Reply(HttpResponse response) = 0;
  // The answer will come later; call what this returns exactly once, from any thread.
  virtual std::function<void(HttpResponse)> Defer() = 0;
};

class HttpHandler {
 public:
  virtual ~HttpHandler() = default;
  // Takes the request and answers it through `out` (true), or leaves it to the next handler.
  // Runs on a network thread: it must not wait on anything slow.
  virtual bool Handle(HttpRequest& request, HttpResponder& out) = 0;
};

// The text of a status ("Not Found"), for plain bodies.
std::string StatusText(int status);

}  // namespace cg::server
