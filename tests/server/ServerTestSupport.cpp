// ServerTestSupport.cpp -- scratch stores, the loopback client and the server process.
#include "ServerTestSupport.h"

// g++ 12 sees an uninitialised optional inside Beast's response parser once it is inlined
// here (a known false alarm of -Wmaybe-uninitialized on boost::optional).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <libpq-fe.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "persistence/GameDataJson.h"
#include "persistence/StringSecurity.h"
#include "platform/io/Settings.h"

namespace cg::server::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Opens a connection for the one statement and closes it on every path. The error text is copied
// before PQfinish, because libpq keeps it inside the connection.
void AdminExec(const std::string& url, const std::string& sql) {
  PGconn* c = PQconnectdb(url.c_str());
  if (PQstatus(c) != CONNECTION_OK) {
    std::string why = PQerrorMessage(c);
    PQfinish(c);
    throw std::runtime_error("test PostgreSQL: " + why);
  }
  PGresult* r = PQexec(c, sql.c_str());
  // Statements without rows end in COMMAND_OK and queries in TUPLES_OK; both count as success.
  bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
  std::string why = PQerrorMessage(c);
  PQclear(r);
  PQfinish(c);
  if (!ok) throw std::runtime_error("test PostgreSQL: " + why);
}

// Replaces the database name (the part after the last '/') of a postgres URL.
std::string WithDatabase(const std::string& url, const std::string& db) {
  // The query part is cut off first, so a slash inside it is not taken for the one before the
  // database name, and it is put back at the end: a tail of /main?x=1 becomes /new?x=1.
  std::size_t query = url.find('?');
  std::string base = url.substr(0, query);
  std::string rest = query == std::string::npos ? "" : url.substr(query);
  // The search starts behind "://", past the slashes of the scheme. A URL without a database name
  // has no further slash and simply gets the new name appended.
  std::size_t slash = base.find('/', base.find("://") + 3);
  if (slash != std::string::npos) base = base.substr(0, slash);
  return base + "/" + db + rest;
}

}  // namespace

ScratchStore::ScratchStore(const std::string& kind) : kind_(kind) {
  static std::atomic<int> counter{0};
  // The process id keeps test programs that run at the same time apart, and the counter the stores
  // within one: process 812 gets 812_0, then 812_1.
  std::string tag = std::to_string(::getpid()) + "_" + std::to_string(counter++);
  if (kind == "sqlite") {
    folder_ = (std::filesystem::temp_directory_path() / ("cg_store_" + tag)).string();
    std::filesystem::create_directories(folder_);
    url_ = "sqlite:" + folder_ + "/players.db";
    return;
  }
  const char* admin = std::getenv("CG_TEST_POSTGRES_URL");
  // Leaving here keeps `url_` empty, which is what available() tests, and `database_` empty, so
  // the destructor has nothing to drop.
  if (!admin || !*admin) return;
  adminUrl_ = admin;
  database_ = "cg_test_" + tag;
  AdminExec(adminUrl_, "CREATE DATABASE " + database_);
  url_ = WithDatabase(adminUrl_, database_);
}

ScratchStore::~ScratchStore() {
  if (!folder_.empty()) {
    // The overload with an error code does not throw on a failed removal, which a destructor must
    // not let out.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  if (!database_.empty()) {
    try {
      // The drop runs over the admin URL because PostgreSQL refuses to drop the database a session
      // is connected to. FORCE ends sessions still open on it, which would otherwise make the drop
      // fail.
      AdminExec(adminUrl_, "DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
    } catch (const std::exception&) {
    }
  }
}

void ScratchStore::ExecPostgres(const std::string& sql) const {
  // Uses `url_` and not `adminUrl_`, so the statement runs inside the scratch database.
  AdminExec(url_, sql);
}

void BindSource(boost::asio::ip::tcp::socket& s, const std::string& address) {
  // The socket must be open before an option can be set or an address bound, and it is opened for
  // IPv4 only.
  s.open(tcp::v4());
  // The port is chosen at connect, as without the bind: a port taken at bind time is held
  // apart and may be one a server of the test is about to listen on again.
  int on = 1;
  ::setsockopt(s.native_handle(), IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
  s.bind(tcp::endpoint(asio::ip::make_address(address), 0));
}

HttpAnswer Http(const From& from, std::uint16_t port, const std::string& method,
                const std::string& path, const std::string& body) {
  HttpAnswer answer;
  try {
    asio::io_context ioc;
    beast::tcp_stream stream(ioc);
    stream.expires_after(std::chrono::seconds(20));
    // Binding comes before connect, which keeps a socket that is already open and so keeps the
    // chosen source address.
    BindSource(stream.socket(), from.address);
    stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    http::request<http::string_body> req(http::string_to_verb(method), path, 11);
    req.set(http::field::host, "127.0.0.1");
    req.set(http::field::content_type, "application/json");
    // insert adds a field where set would replace it, so a header listed twice in `from` is sent
    // twice.
    for (const auto& [name, value] : from.headers)
      req.insert(name, value);
    req.body() = body;
    // Works out Content-Length from the body, so it has to follow the assignment of the body.
    req.prepare_payload();
    http::write(stream, req);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // Raises the parser's limit to 1 GiB so that a long answer is not mistaken for a failed
    // request.
    parser.body_limit(1 << 30);
    http::read(stream, buffer, parser);
    auto& res = parser.get();
    answer.status = static_cast<int>(res.result_int());
    answer.body = res.body();
    if (auto it = res.find(http::field::allow); it != res.end())
      answer.allow = std::string(it->value());
    if (auto it = res.find(http::field::retry_after); it != res.end())
      answer.retryAfter = std::string(it->value());
    answer.chunked = res.chunked();
    beast::error_code ec;
    // The error is taken and ignored: the server may have closed first, and a throw here would
    // turn a good answer into status 0.
    stream.socket().shutdown(tcp::socket::shutdown_both, ec);
  } catch (const std::exception&) {
    answer.status = 0;
  }
  return answer;
}

HttpAnswer Http(std::uint16_t port, const std::string& method, const std::string& path,
                const std::string& body, const std::optional<std::string>& adminKey) {
  From from;
  // An absent key sends no header at all, while an empty string sends the header with an empty
  // value.
  if (adminKey) from.headers.emplace_back("X-Admin-Key", *adminKey);
  return Http(from, port, method, path, body);
}

ServerOptions TestOptions() {
  ServerOptions o;
  o.host = "127.0.0.1";
  // With port 0 the system picks a free port, which RunningServer reads back after listening.
  o.port = 0;
  o.threads = 4;
  o.rateLimit = 0;
  // Encipher and Decipher use this same key; a test that changes it here can no longer use them
  // with its server.
  o.serverKey = Settings::kDefaultServerKey;
  o.gameIdKey = Settings::kDefaultGameIdKey;
  return o;
}

std::string Encipher(const nlohmann::ordered_json& j) {
  return StringSecurity::EncryptDataString(j.dump(), Settings::kDefaultServerKey);
}

std::string Decipher(const std::string& body) {
  return StringSecurity::DecryptEncryptedDataString(body, Settings::kDefaultServerKey);
}

std::string DefaultCamp(double money) {
  GameData data;
  // Reading an empty object gives the default values, so only the money differs from them, and the
  // text is written by the game's own serialiser.
  auto shop = GameDataJson::ShopAndMoneyFromJson("{}");
  shop->Money = money;
  return GameDataJson::ShopAndMoneyToJson(*shop);
}

std::string DeviceText() {
  return R"({"ComputerName":"test-box","FirstLogInData":"2026-12-24 01:02:03.456","countryParamsJSON":null})";
}

RunningServer::RunningServer(PlayerStore& store, ServerOptions options) {
  api_ = std::make_unique<GameApi>(options, store, NewsFeed());
  http_ = std::make_unique<HttpServer>(options);
  // The handler is added before the server listens, the port is known only after Listen, and Start
  // comes last, when all is in place. The handler and the caller's store must outlive the server.
  http_->AddHandler(*api_);
  http_->Listen();
  port_ = http_->Port();
  http_->Start();
}

RunningServer::~RunningServer() {
  // Stopping comes before the members are destroyed, so requests end while the GameApi still
  // exists.
  http_->Stop();
}

std::string RegisterBody(const std::string& name, double score, const std::string& camp) {
  nlohmann::ordered_json j;
  j["username"] = name;
  j["text"] = DeviceText();
  j["score"] = score;
  j["camp"] = camp;
  return Encipher(j);
}

std::string PairBody(std::int32_t id, const std::string& name) {
  nlohmann::ordered_json j;
  j["id"] = id;
  j["username"] = name;
  return Encipher(j);
}

std::string UploadBody(std::int32_t id, const std::string& name, double score,
                       const std::string& camp) {
  nlohmann::ordered_json j;
  j["id"] = id;
  j["username"] = name;
  j["score"] = score;
  j["camp"] = camp;
  return Encipher(j);
}

std::string RankBody(std::int32_t id) {
  nlohmann::ordered_json j;
  j["id"] = id;
  return Encipher(j);
}

std::int32_t IdOf(const HttpAnswer& registration) {
  if (registration.status != 200) return 0;
  // Parsing with exceptions turned off gives a discarded value for bad JSON, which is not an
  // object and so yields 0 on the next line.
  auto j = nlohmann::json::parse(Decipher(registration.body), nullptr, false);
  if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer()) return 0;
  return j["id"].get<std::int32_t>();
}

HttpAnswer RunningServer::Register(const std::string& name, double score, const std::string& camp,
                                   const From& from) {
  return Http(from, port_, "POST", "/store", RegisterBody(name, score, camp));
}

std::int32_t RunningServer::RegisterOk(const std::string& name, double score, const From& from) {
  HttpAnswer a = Register(name, score, DefaultCamp(), from);
  // EXPECT does not end the test, so after a failed registration the caller carries on with the id
  // 0.
  EXPECT_EQ(a.status, 200) << a.body;
  std::int32_t id = IdOf(a);
  if (id == 0) ADD_FAILURE() << "no id in " << a.body;
  return id;
}

HttpAnswer RunningServer::GetUserData(std::int32_t id, const std::string& name, const From& from) {
  return Http(from, port_, "GET", "/get_user_data", PairBody(id, name));
}

HttpAnswer RunningServer::SendUserData(std::int32_t id, const std::string& name, double score,
                                       const std::string& camp, const From& from) {
  return Http(from, port_, "PUT", "/send_user_data", UploadBody(id, name, score, camp));
}

HttpAnswer RunningServer::UpdateScore(std::int32_t id, const std::string& name, double score,
                                      const From& from) {
  // Sends no `camp`, unlike UploadBody, because this route changes the score alone.
  nlohmann::ordered_json j;
  j["id"] = id;
  j["username"] = name;
  j["score"] = score;
  return Http(from, port_, "PUT", "/update_score", Encipher(j));
}

HttpAnswer RunningServer::SortedList(std::int32_t id, const From& from) {
  return Http(from, port_, "GET", "/sorted_list", RankBody(id));
}

std::uint16_t FreePort() {
  asio::io_context ioc;
  // Binding to port 0 makes the system choose, and the acceptor closes on return, which frees the
  // port for the server that will use it.
  tcp::acceptor a(ioc, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  return a.local_endpoint().port();
}

std::string ServerBinary() {
  return std::string(CG_BINARY_DIR) + "/server/capitalguard-server";
}

ServerProcess::ServerProcess(const std::string& store, std::uint16_t port,
                             std::vector<std::string> extra)
    : port_(port) {
  std::vector<std::string> args = {ServerBinary(),
                                   "--listen",
                                   "127.0.0.1:" + std::to_string(port),
                                   "--store",
                                   store,
                                   "--quiet",
                                   "--rate-limit",
                                   "0",
                                   "--store-threads",
                                   "2"};
  args.insert(args.end(), extra.begin(), extra.end());
  // The pointers lead into the strings of `args`, so `args` must not change from here on. execv
  // needs the closing null pointer.
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  // The arguments are built before the fork, so the child only has to call execv. If that fails,
  // it leaves with 127 through _exit, which skips the exit handlers inherited from the test
  // program.
  pid_ = ::fork();
  if (pid_ == 0) {
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) Kill(SIGKILL);
}

int ServerProcess::Kill(int signal) {
  // After a wait `pid_` is -1, so a second Kill or the destructor cannot signal a process that has
  // since been given the same number.
  if (pid_ <= 0) return -1;
  ::kill(pid_, signal);
  return Wait();
}

int ServerProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return status;
}

bool ServerProcess::WaitReady() {
  // Up to 300 tries with 50 ms between them give the server about 15 seconds, plus the time of the
  // requests.
  for (int i = 0; i < 300; ++i) {
    if (pid_ > 0) {
      int status = 0;
      // WNOHANG returns at once, with 0 while the server runs. If it has already ended, this call
      // reaps it, so `pid_` is cleared and the wait is given up early.
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
    }
    if (Http(port_, "GET", "/ping").status == 200) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace cg::server::test
