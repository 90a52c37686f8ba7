// ServerTestSupport.h -- what the server tests share: a throwaway store of either kind, an
// in-process server on a free loopback port, a small HTTP client and the game's cipher.
#pragma once

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/GameApi.h"
#include "server/HttpServer.h"
#include "server/PlayerStore.h"
#include "server/ServerOptions.h"

namespace cg::server::test {

// The URL of a fresh, empty store of the given kind ("sqlite" or "postgres"), removed when the
// object goes. PostgreSQL needs CG_TEST_POSTGRES_URL (a server the tests may create databases
// on); without it `available()` is false and the caller skips.
class ScratchStore {
 public:
  explicit ScratchStore(const std::string& kind);
  ~ScratchStore();
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

  bool available() const { return !url_.empty(); }
  const std::string& url() const { return url_; }
  std::unique_ptr<PlayerStore> Open(int connections = 2) const {
    return OpenStore(url_, connections);
  }
  // Runs SQL on the store's database (PostgreSQL only), for preparing old schemas.
  void ExecPostgres(const std::string& sql) const;

 private:
  std::string kind_;
  std::string url_;
  std::string folder_;    // sqlite
  std::string database_;  // postgres
  std::string adminUrl_;
};

// Skips the test when the store kind is not available here.
#define CG_REQUIRE_STORE(scratch)                                                          \
  if (!(scratch).available())                                                              \
  GTEST_SKIP() << "no PostgreSQL for tests (set CG_TEST_POSTGRES_URL, as scripts/test.sh " \
                  "does)"

struct HttpAnswer {
  int status = 0;  // 0: no answer (connection closed or refused)
  std::string body;
  std::string allow;
  std::string retryAfter;
  bool chunked = false;
};

// Where a test request comes from and what it carries besides the game's own header.
struct From {
  std::string address = "127.0.0.1";  // the source address: any of 127.0.0.0/8
  std::vector<std::pair<std::string, std::string>> headers;
};

// Opens `s` for a connection from `address`.
void BindSource(boost::asio::ip::tcp::socket& s, const std::string& address);

// One request on a new connection, with "Content-Type: application/json" like the game's.
HttpAnswer Http(std::uint16_t port, const std::string& method, const std::string& path,
                const std::string& body = {},
                const std::optional<std::string>& adminKey = std::nullopt);
HttpAnswer Http(const From& from, std::uint16_t port, const std::string& method,
                const std::string& path, const std::string& body = {});

ServerOptions TestOptions();
std::string Encipher(const nlohmann::ordered_json& j);
std::string Decipher(const std::string& body);
// A `camp` text as the game writes it.
std::string DefaultCamp(double money = 1500.0);
std::string DeviceText();

// A server on a free loopback port over the given store, running until destroyed.
class RunningServer {
 public:
  RunningServer(PlayerStore& store, ServerOptions options = TestOptions());
  ~RunningServer();
  std::uint16_t port() const { return port_; }
  HttpServer& http() { return *http_; }

  // The game client's requests, from 127.0.0.1 unless told.
  HttpAnswer Register(const std::string& name, double score = 0.0,
                      const std::string& camp = DefaultCamp(), const From& from = {});
  std::int32_t RegisterOk(const std::string& name, double score = 0.0, const From& from = {});
  HttpAnswer GetUserData(std::int32_t id, const std::string& name, const From& from = {});
  HttpAnswer SendUserData(std::int32_t id, const std::string& name, double score,
                          const std::string& camp = DefaultCamp(), const From& from = {});
  HttpAnswer UpdateScore(std::int32_t id, const std::string& name, double score,
                         const From& from = {});
  HttpAnswer SortedList(std::int32_t id, const From& from = {});

 private:
  std::unique_ptr<GameApi> api_;
  std::unique_ptr<HttpServer> http_;
  std::uint16_t port_ = 0;
};

// The game client's request bodies, enciphered, for servers reached by port alone.
std::string RegisterBody(const std::string& name, double score = 0.0,
                         const std::string& camp = DefaultCamp());
std::string PairBody(std::int32_t id, const std::string& name);
std::string UploadBody(std::int32_t id, const std::string& name, double score,
                       const std::string& camp = DefaultCamp());
std::string RankBody(std::int32_t id);
// The number in a registration's answer; 0 when there is none.
std::int32_t IdOf(const HttpAnswer& registration);

// The external server program (for kill -9 and restart), started on a free port, with
// `--rate-limit 0`, two store threads and what `extra` adds.
class ServerProcess {
 public:
  ServerProcess(const std::string& store, std::uint16_t port, std::vector<std::string> extra = {});
  ~ServerProcess();
  int Kill(int signal);  // and reap; the wait status
  int Wait();            // the wait status
  bool WaitReady();      // true once /ping answers

 private:
  int pid_ = -1;
  std::uint16_t port_;
};

std::uint16_t FreePort();
std::string ServerBinary();

}  // namespace cg::server::test
