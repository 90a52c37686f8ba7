// GuessingTest.cpp -- only an account's owner writes to it: the leaderboard gives away no
// other player's number, and wrong number and name pairs (or unknown numbers asked for their
// rank) are limited per address, per name and over everyone, so guessing is slow from one
// address and from many, while the owner plays on. Behind a trusted proxy, the address is the
// one the proxy names.
#include "ServerTestSupport.h"
#include "server/ClientAddress.h"

namespace cg::server::test {
namespace {

using Json = nlohmann::json;

From Address(const std::string& a) {
  From f;
  f.address = a;
  return f;
}

std::string Loopback(int n) {
  return "127.0.0." + std::to_string(n);
}

class GuessingTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!scratch.available()) GTEST_SKIP() << "no PostgreSQL for tests (CG_TEST_POSTGRES_URL)";
    store = scratch.Open();
  }
  ServerOptions Limited(std::uint32_t guesses) const {
    ServerOptions o = TestOptions();
    o.guessLimit = guesses;
    return o;
  }
  double ScoreOf(RunningServer& server, std::int32_t id, const std::string& name) {
    HttpAnswer a = server.GetUserData(id, name);
    EXPECT_EQ(a.status, 200) << name;
    Json j = Json::parse(Decipher(a.body), nullptr, false);
    return j.is_object() ? j.value("score", -1.0) : -1.0;
  }
  ScratchStore scratch{GetParam()};
  std::unique_ptr<PlayerStore> store;
};

TEST_P(GuessingTest, TheLeaderboardGivesNoOtherPlayersNumberToWriteWith) {
  RunningServer server(*store, Limited(20));
  std::int32_t leader = server.RegisterOk("Leader01", 900);
  std::int32_t newbie = server.RegisterOk("Newbie01", 0, Address(Loopback(2)));
  HttpAnswer board = server.SortedList(newbie, Address(Loopback(2)));
  ASSERT_EQ(board.status, 200);
  Json rows = Json::parse(Decipher(board.body));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["username"], "Leader01");
  EXPECT_EQ(rows[1]["id"], newbie);  // the own row keeps its number: the client marks it so
  // The newcomer writes with what the board shows of the leader: nothing is stored.
  std::int32_t shown = rows[0]["id"].get<std::int32_t>();
  EXPECT_NE(shown, leader);
  EXPECT_EQ(server.SendUserData(shown, "Leader01", 1, DefaultCamp(0), Address(Loopback(2))).status,
            404);
  EXPECT_EQ(server.UpdateScore(shown, "Leader01", 1, Address(Loopback(2))).status, 404);
  EXPECT_EQ(ScoreOf(server, leader, "Leader01"), 900);
}

TEST_P(GuessingTest, WrongPairsFromOneAddressAreLimitedAndTellNothing) {
  RunningServer server(*store, Limited(3));
  std::int32_t id = server.RegisterOk("Victim01", 50);
  std::int32_t other = id == 2147483647 ? id - 1 : id + 1;
  From attacker = Address(Loopback(9));
  // A wrong number and a wrong name get the same answer, on every path that takes a pair.
  HttpAnswer wrongId = server.SendUserData(other, "Victim01", 1, DefaultCamp(), attacker);
  HttpAnswer wrongName = server.UpdateScore(id, "Victim02", 1, attacker);
  HttpAnswer wrongLookUp = server.GetUserData(other, "Victim01", attacker);
  for (const HttpAnswer* a : {&wrongId, &wrongName, &wrongLookUp}) {
    EXPECT_EQ(a->status, 404);
    EXPECT_EQ(a->body, wrongId.body);
  }
  // Past the limit even the right pair is refused from there: a hit would tell.
  EXPECT_EQ(server.SendUserData(id, "Victim01", 1, DefaultCamp(), attacker).status, 429);
  EXPECT_EQ(server.GetUserData(id, "Victim01", attacker).status, 429);
  EXPECT_EQ(server.SortedList(id, attacker).status, 429);
  EXPECT_EQ(ScoreOf(server, id, "Victim01"), 50);
  // The owner, elsewhere, is not held up.
  EXPECT_EQ(server.SendUserData(id, "Victim01", 60).status, 200);
  EXPECT_EQ(ScoreOf(server, id, "Victim01"), 60);
}

TEST_P(GuessingTest, GuessesFromManyAddressesAreLimitedPerNameAndOverEveryone) {
  RunningServer server(*store, Limited(3));
  std::int32_t id = server.RegisterOk("Victim01", 50);
  ASSERT_EQ(server.SendUserData(id, "Victim01", 70).status, 200);  // the owner, from .1
  std::int32_t other = id == 2147483647 ? id - 1 : id + 1;
  // One wrong guess each from many addresses: the name's allowance runs out all the same.
  for (int a = 10; a < 13; ++a)
    EXPECT_EQ(server.UpdateScore(other, "Victim01", 1, Address(Loopback(a))).status, 404) << a;
  EXPECT_EQ(server.UpdateScore(id, "Victim01", 1, Address(Loopback(13))).status, 429);
  EXPECT_EQ(server.GetUserData(id, "Victim01", Address(Loopback(14))).status, 429);
  EXPECT_EQ(ScoreOf(server, id, "Victim01"), 70);
  // The owner's own address still gets through.
  EXPECT_EQ(server.SendUserData(id, "Victim01", 80).status, 200);
  EXPECT_EQ(ScoreOf(server, id, "Victim01"), 80);

  // Unknown numbers asked for their rank: one address's allowance each, five of those over
  // everyone. Past that, a number is answered only to the address its account was written
  // from.
  int answered = 0;
  for (int a = 20; a < 40; ++a) {
    int status = server.SortedList(other, Address(Loopback(a))).status;
    EXPECT_TRUE(status == 404 || status == 429) << status;
    if (status == 404) ++answered;
  }
  EXPECT_EQ(answered, 15);
  EXPECT_EQ(server.SortedList(id, Address(Loopback(40))).status, 429);
  EXPECT_EQ(server.SortedList(id).status, 200);
}

TEST_P(GuessingTest, BehindATrustedProxyTheForwardedAddressCounts) {
  ServerOptions options = Limited(2);
  options.trustProxy = {*ParseNetwork("127.0.0.1/32")};
  RunningServer server(*store, options);
  std::int32_t id = server.RegisterOk("Victim01", 5);
  std::int32_t other = id == 2147483647 ? id - 1 : id + 1;
  auto via = [](const std::string& from, const std::string& forwarded) {
    From f;
    f.address = from;
    f.headers.emplace_back("X-Forwarded-For", forwarded);
    return f;
  };
  // Through the proxy: the client it names is limited, not the proxy.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(
        server.GetUserData(other, "Player0" + std::to_string(i), via(Loopback(1), "198.51.100.7"))
            .status,
        404);
  EXPECT_EQ(
      server.GetUserData(other, "Player09", via(Loopback(1), "10.1.1.1, 198.51.100.7")).status,
      429);
  EXPECT_EQ(server.GetUserData(other, "Player08", via(Loopback(1), "198.51.100.8")).status, 404);
  // From a peer that is no proxy of ours the header means nothing.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(server
                  .GetUserData(other, "Player1" + std::to_string(i),
                               via(Loopback(2), "203.0.113." + std::to_string(i)))
                  .status,
              404);
  EXPECT_EQ(server.GetUserData(other, "Player19", via(Loopback(2), "203.0.113.9")).status, 429);
}

INSTANTIATE_TEST_SUITE_P(Stores, GuessingTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

TEST(ClientAddress, ProxiesNameTheClientFromTheRight) {
  std::vector<IpNetwork> trusted = {*ParseNetwork("10.0.0.0/8"), *ParseNetwork("2001:db8::/32")};
  struct Case {
    const char* peer;
    const char* forwarded;
    const char* client;
  };
  const Case cases[] = {
      {"10.1.2.3", "198.51.100.7", "198.51.100.7"},
      {"10.1.2.3", "198.51.100.7, 10.9.9.9", "198.51.100.7"},  // past a trusted hop
      {"10.1.2.3", "1.1.1.1, 198.51.100.7", "198.51.100.7"},   // what the client wrote first
      {"10.1.2.3", "garbage", "10.1.2.3"},                     // stops at the last proxy
      {"10.1.2.3", "198.51.100.7:4242", "198.51.100.7"},       // with a port
      {"10.1.2.3", "[2001:db9::1]:443", "2001:db9::1"},        //
      {"10.1.2.3", "", "10.1.2.3"},                            //
      {"192.0.2.1", "198.51.100.7", "192.0.2.1"},              // not a proxy of ours
      {"2001:db8::5", "::ffff:198.51.100.7", "198.51.100.7"},  // v4 in v6
  };
  for (const Case& c : cases) {
    IpAddress got = ClientBehind(*ParseIp(c.peer), c.forwarded, trusted);
    EXPECT_EQ(got.ToString(), c.client) << c.peer << " / " << c.forwarded;
  }
  // An IPv6 client holds a whole /64: it counts as one.
  EXPECT_EQ(ParseIp("2001:db8:1:2:aaaa::1")->LimitKey(), ParseIp("2001:db8:1:2::9")->LimitKey());
  EXPECT_NE(ParseIp("2001:db8:1:2::1")->LimitKey(), ParseIp("2001:db8:1:3::1")->LimitKey());
  EXPECT_EQ(ParseIp("192.0.2.1")->LimitKey(), "192.0.2.1");
  for (const char* bad : {"10.0.0.0/33", "::/129", "10.0.0.0/", "nonsense", "10.0.0.0/-1", ""})
    EXPECT_FALSE(ParseNetwork(bad)) << bad;
  EXPECT_TRUE(ParseNetwork("192.168.0.0/16")->Contains(*ParseIp("192.168.255.1")));
  EXPECT_FALSE(ParseNetwork("192.168.0.0/16")->Contains(*ParseIp("192.169.0.1")));
}

}  // namespace
}  // namespace cg::server::test
