// HttpClient.cpp -- the libcurl multi worker and the hand-over of answers to the main thread.
#include "platform/io/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

namespace cg {

namespace {

// curl_global_init is not safe to race with other curl use; do it once, and clean up only
// after the shared client (constructed after this) is gone.
void EnsureCurlGlobal() {
  struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
  };
  static CurlGlobal global;
}

bool IsToken(std::string_view s) {
  if (s.empty()) return false;
  return std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return c > 32 && c < 127 && c != ':' && c != '(' && c != ')' && c != ',' && c != ';' &&
           c != '"' && c != '/' && c != '[' && c != ']' && c != '?' && c != '=' && c != '{' &&
           c != '}' && c != '\\' && c != '<' && c != '>' && c != '@';
  });
}

bool IsHeaderValue(std::string_view s) {
  return s.find_first_of("\r\n", 0) == std::string_view::npos &&
         s.find('\0') == std::string_view::npos;
}

// A proxy cannot reach this machine's loopback, so loopback always goes direct; setting
// CURLOPT_NOPROXY replaces no_proxy from the environment, so that list is kept too.
const std::string& NoProxyList() {
  static const std::string list = [] {
    std::string out = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
      if (const char* v = std::getenv(name); v && *v) {
        if (std::string_view(v) == "*") return std::string("*");  // curl's "everything"
        out += ",";
        out += v;
        break;
      }
    }
    return out;
  }();
  return list;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The game's texts; curl's own wording never reaches callers. None of them holds a number,
// so they cannot be mistaken for a status code.
std::string ErrorText(CURLcode code, bool connected) {
  switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return http_error::kCannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
      return connected ? http_error::kTimeout : http_error::kCannotConnect;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return http_error::kUnsupportedUrl;
    case CURLE_GOT_NOTHING:
      return http_error::kNoData;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
      return http_error::kSsl;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
      return http_error::kTransfer;
    case CURLE_TOO_MANY_REDIRECTS:
      return http_error::kRedirects;
    default:
      return std::string(http_error::kOther) + ": " + curl_easy_strerror(code);
  }
}

}  // namespace

struct HttpClient::Job {
  std::uint64_t number = 0;  // in sending order, from 1
  HttpRequest request;
  std::function<void(HttpResponse)> onDone;
  HttpResponse response;
  std::string statusLine;  // of the last answer (redirects and 100 Continue come first)
  bool connected = false;  // a connection was made (or reused) before the transfer
  bool tooLarge = false;   // the answer passed request.maxResponseBytes
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;

  ~Job() { ReleaseCurl(); }
  void ReleaseCurl() {
    if (easy) curl_easy_cleanup(easy);
    easy = nullptr;
    if (headers) curl_slist_free_all(headers);
    headers = nullptr;
  }

  static size_t OnBody(char* data, size_t size, size_t n, void* user) {
    auto* job = static_cast<Job*>(user);
    const std::size_t limit = job->request.maxResponseBytes;
    if (limit > 0 && size * n > limit - std::min(limit, job->response.body.size())) {
      job->tooLarge = true;
      return 0;  // curl ends the transfer with a write error
    }
    job->response.body.append(data, size * n);
    return size * n;
  }
  static size_t OnHeader(char* data, size_t size, size_t n, void* user) {
    auto* job = static_cast<Job*>(user);
    std::string_view line(data, size * n);
    if (line.starts_with("HTTP/")) {
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
      job->statusLine.assign(line);
      job->response.body.clear();
    }
    return size * n;
  }
  static int OnConnected(void* user, char*, char*, int, int) {
    static_cast<Job*>(user)->connected = true;
    return CURL_PREREQFUNC_OK;
  }

  // False when the request cannot be sent as given; the response then carries the error.
  bool Prepare() {
    const HttpRequest& r = request;
    if (!IsToken(r.method)) return Fail(http_error::kInvalidRequest);
    bool hasExpect = false;
    for (const auto& [name, value] : r.headers) {
      if (!IsToken(name) || !IsHeaderValue(value)) return Fail(http_error::kInvalidRequest);
      hasExpect = hasExpect || EqualsNoCase(name, "Expect");
      // "Name;" is curl's way to send a header with an empty value.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      headers = curl_slist_append(headers, line.c_str());
    }
    // Servers need no "100 Continue" handshake here; waiting a second for one slows big bodies.
    if (!hasExpect) headers = curl_slist_append(headers, "Expect:");

    easy = curl_easy_init();
    if (!easy) return Fail(http_error::kOther);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, NoProxyList().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Job::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Job::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Job::OnConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
    if (r.timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, r.timeoutMs);
    // An announced length over the limit fails before any of the body is read.
    if (r.maxResponseBytes > 0)
      curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                       static_cast<curl_off_t>(r.maxResponseBytes));

    if (r.method == "GET" && r.body.empty()) {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (r.method == "HEAD") {
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
      // Every other method sends the body as given (Content-Length: 0 when empty); a GET
      // keeps its method name and still carries the body.
      if (r.method == "POST")
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
      else
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
    }
    return true;
  }

  bool Fail(const char* text) {
    response.error = text;
    ReleaseCurl();
    return false;
  }

  void Finish(CURLcode code) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      response.error = http_error::kTooLarge;
      response.body.clear();
    } else if (code != CURLE_OK) {
      response.error = ErrorText(code, connected);
      response.body.clear();  // a cut-off body is worth nothing to the caller
    } else if (status >= 400) {
      response.error = statusLine.empty() ? "HTTP " + std::to_string(status) : statusLine;
    }
    ReleaseCurl();
  }
};

HttpClient& HttpClient::Instance() {
  static HttpClient instance;
  return instance;
}

HttpClient::HttpClient() {
  EnsureCurlGlobal();
}

HttpClient::~HttpClient() {
  Shutdown();
}

void HttpClient::Send(HttpRequest request, std::function<void(HttpResponse)> onDone) {
  const std::uint64_t number = ++lastNumber_;
  if (tap_ && tap_->Sent(number, request, onDone)) return;
  auto job = std::make_unique<Job>();
  job->number = number;
  job->request = std::move(request);
  job->onDone = std::move(onDone);
  ++pending_;
  std::lock_guard lock(mutex_);
  if (!worker_.joinable()) StartWorkerLocked();
  incoming_.push_back(std::move(job));
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

Future<HttpResponse> HttpClient::Send(HttpRequest request) {
  Future<HttpResponse> future;
  Send(std::move(request), [future](HttpResponse r) { future.Complete(std::move(r)); });
  return future;
}

void HttpClient::Pump() {
  // Only what finished before this call: a callback that sends again is answered next frame.
  std::size_t count = ready();
  for (std::size_t i = 0; i < count; ++i) {
    std::unique_ptr<Job> job;
    {
      std::lock_guard lock(mutex_);
      if (finished_.empty()) return;  // a callback shut the client down
      job = std::move(finished_.front());
      finished_.pop_front();
    }
    --pending_;
    if (tap_) tap_->Delivered(job->number, job->response);
    if (job->onDone) job->onDone(std::move(job->response));
  }
  if (tap_) tap_->Pump();
}

std::size_t HttpClient::ready() const {
  std::lock_guard lock(mutex_);
  return finished_.size();
}

void HttpClient::Shutdown() {
  std::thread worker;
  {
    std::lock_guard lock(mutex_);
    if (worker_.joinable()) {
      stopping_ = true;
      curl_multi_wakeup(static_cast<CURLM*>(multi_));
      worker = std::move(worker_);
    }
  }
  if (worker.joinable()) worker.join();

  std::deque<std::unique_ptr<Job>> incoming, finished;
  std::vector<std::unique_ptr<Job>> active;
  {
    std::lock_guard lock(mutex_);
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = nullptr;
    stopping_ = false;
    incoming.swap(incoming_);
    finished.swap(finished_);
    active.swap(active_);
    pending_ = 0;
  }
  // The abandoned callbacks (and whatever they hold) die here, outside the lock.
}

void HttpClient::StartWorkerLocked() {
  multi_ = curl_multi_init();
  stopping_ = false;
  worker_ = std::thread(&HttpClient::WorkerMain, this);
}

void HttpClient::WorkerMain() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (;;) {
    std::deque<std::unique_ptr<Job>> fresh;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      fresh.swap(incoming_);
    }
    for (auto& job : fresh) {
      if (!job->Prepare()) {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(job));
        continue;
      }
      curl_multi_add_handle(multi, job->easy);
      active_.push_back(std::move(job));
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      CURLcode result = msg->data.result;
      auto it = std::find_if(active_.begin(), active_.end(),
                             [easy](const auto& j) { return j->easy == easy; });
      curl_multi_remove_handle(multi, easy);
      if (it == active_.end()) continue;
      std::unique_ptr<Job> job = std::move(*it);
      active_.erase(it);
      job->Finish(result);
      std::lock_guard lock(mutex_);
      finished_.push_back(std::move(job));
    }
    // Sleeps until a socket is ready, a transfer times out, or Send/Shutdown wakes it.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& job : active_) {
    curl_multi_remove_handle(multi, job->easy);
    job->ReleaseCurl();
  }
}

}  // namespace cg
