// HttpClient.h -- HTTP requests on one background thread, answered on the main thread.
//
// Transfers run concurrently on a single libcurl worker; finished answers wait in a queue
// until Pump() (called each frame by HttpPump) hands them out, in the order they finished.
//
//   Routine Probe::Ask() {
//     HttpRequest request{.url = base + "/ping"};
//     HttpResponse r = co_await HttpClient::Instance().Send(std::move(request));
//     if (!r.ok()) Log::Error("ping failed: " + r.error);
//   }
//
// Build the request in its own statement, as above: g++ 12 frees a braced HttpRequest
// written inside a co_await expression twice (`co_await Send({.url = u})` corrupts the heap).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Routine.h"

namespace cg {

struct HttpRequest {
  std::string method = "GET";  // any method; a GET with a body sends that body
  std::string url{};
  std::vector<std::pair<std::string, std::string>> headers{};
  std::string body{};
  long timeoutMs = 10000;  // whole transfer; 0 or less means no limit
  // Longest answer body taken; a longer one fails with http_error::kTooLarge. The game reads
  // small JSON only, and a server must not be able to fill the memory. 0 means no limit.
  std::size_t maxResponseBytes = 1024 * 1024;
};

struct HttpResponse {
  long status = 0;      // 0 when no answer arrived
  std::string body{};   // also filled for answers of 400 and more
  std::string error{};  // empty on success; the status line for an answer of 400 and more
  bool ok() const { return error.empty(); }
};

// The failure texts the client produces besides status lines.
namespace http_error {
inline constexpr const char* kCannotConnect = "Cannot connect to destination host";
inline constexpr const char* kTimeout = "Request timeout";
inline constexpr const char* kNoData = "Received no data in response";
inline constexpr const char* kUnsupportedUrl = "Unsupported or malformed URL";
inline constexpr const char* kSsl = "Unable to complete SSL connection";
inline constexpr const char* kInvalidRequest = "Invalid request method or header";
inline constexpr const char* kRedirects = "Too many redirects";
inline constexpr const char* kTransfer = "Connection lost during transfer";
inline constexpr const char* kTooLarge = "Answer too large";
inline constexpr const char* kOther = "Request failed";
}  // namespace http_error

// Stands between the game and the network for replays: a recorder sees every request and every
// answer handed to the game; a player answers the requests itself and the network is never asked.
// Main thread only, like Send and Pump.
class HttpTap {
 public:
  virtual ~HttpTap() = default;
  // Requests are numbered from 1 in the order the game sends them. True: the tap has taken
  // onDone and answers the request from its own Pump.
  virtual bool Sent(std::uint64_t number, const HttpRequest& request,
                    std::function<void(HttpResponse)>& onDone) = 0;
  // An answer from the network, just before the game gets it.
  virtual void Delivered(std::uint64_t number, const HttpResponse& response) = 0;
  // At the end of every Pump: the tap hands on its own answers that are due.
  virtual void Pump() = 0;
};

class HttpClient {
 public:
  static HttpClient& Instance();

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues the request; onDone runs later inside Pump(), on the thread that pumps.
  void Send(HttpRequest request, std::function<void(HttpResponse)> onDone);
  // The same, for a routine to co_await.
  Future<HttpResponse> Send(HttpRequest request);

  // Delivers the answers that finished so far, oldest first. Main thread only.
  void Pump();

  // Stops the worker and abandons every request not yet delivered: their callbacks are
  // dropped uncalled. A later Send starts a new worker.
  void Shutdown();

  // nullptr: no tap. The installer keeps ownership and removes it before it goes.
  void SetTap(HttpTap* tap) { tap_ = tap; }

  // Requests sent and not yet delivered by Pump().
  std::size_t pending() const { return pending_.load(); }
  // Of those, the ones that finished and wait for Pump().
  std::size_t ready() const;

 private:
  struct Job;
  void StartWorkerLocked();
  void WorkerMain();

  mutable std::mutex mutex_;
  std::deque<std::unique_ptr<Job>> incoming_;  // sent, not yet picked up by the worker
  std::deque<std::unique_ptr<Job>> finished_;  // done, waiting for Pump
  std::vector<std::unique_ptr<Job>> active_;   // the worker's transfers (worker only while it runs)
  void* multi_ = nullptr;                      // CURLM*, lives as long as the worker
  bool stopping_ = false;
  std::thread worker_;
  std::atomic<std::size_t> pending_ = 0;
  HttpTap* tap_ = nullptr;        // main thread only
  std::uint64_t lastNumber_ = 0;  // of the last request sent, main thread only
};

}  // namespace cg
