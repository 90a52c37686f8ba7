// StoreTest.cpp -- one suite for both stores: registration, look-up, upload, ranking with ties,
// reopening, migration and concurrent writers.
#include <sqlite3.h>

#include <algorithm>
#include <thread>

#include "ServerTestSupport.h"

namespace cg::server::test {
namespace {

class StoreTest : public ::testing::TestWithParam<std::string> {
 protected:
  ScratchStore scratch{GetParam()};
};

void SqliteExec(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

NewPlayer Player(const std::string& name, double score) {
  return NewPlayer{name, DeviceText(), score, DefaultCamp()};
}

// The rank every player should have, worked out from the whole list the slow way.
void ExpectTrueRanks(PlayerStore& store) {
  std::vector<PlayerRecord> all = store.All();  // in registration order
  std::vector<std::size_t> order(all.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return all[a].score > all[b].score; });
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    const PlayerRecord& p = all[order[rank]];
    auto rows = store.Leaderboard(p.id, 10);
    ASSERT_TRUE(rows);
    auto self = std::find_if(rows->begin(), rows->end(),
                             [&](const RankedPlayer& r) { return r.id == p.id; });
    ASSERT_NE(self, rows->end());
    EXPECT_EQ(self->sequence, static_cast<std::int64_t>(rank) + 1) << p.username;
    EXPECT_EQ(self->score, p.score);
  }
}

TEST_P(StoreTest, RegistersLooksUpAndStoresUploads) {
  CG_REQUIRE_STORE(scratch);
  auto store = scratch.Open();
  EXPECT_EQ(store->SchemaVersion(), 3);
  EXPECT_EQ(store->Insert(111111, Player("Alpha1", 12)), StoreStatus::Ok);
  EXPECT_EQ(store->Insert(222222, Player("Alpha1", 3)), StoreStatus::NameTaken);
  EXPECT_EQ(store->Insert(111111, Player("Bravo2", 3)), StoreStatus::IdTaken);
  EXPECT_EQ(store->Count(), 1);

  auto found = store->Find(111111);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->username, "Alpha1");
  EXPECT_EQ(found->score, 12);
  EXPECT_EQ(found->camp, DefaultCamp());
  EXPECT_EQ(found->text, DeviceText());
  EXPECT_FALSE(store->Find(333333));

  // Number and name must both match.
  std::string camp = DefaultCamp(99.5);
  EXPECT_EQ(store->Update(111111, "alpha1", 40, &camp), StoreStatus::NotFound);
  EXPECT_EQ(store->Update(333333, "Alpha1", 40, &camp), StoreStatus::NotFound);
  EXPECT_EQ(store->Update(111111, "Alpha1", 40.5, &camp), StoreStatus::Ok);
  EXPECT_EQ(store->Find(111111)->camp, camp);
  EXPECT_EQ(store->Find(111111)->score, 40.5);
  // A score-only upload keeps the store state.
  EXPECT_EQ(store->Update(111111, "Alpha1", 41, nullptr), StoreStatus::Ok);
  EXPECT_EQ(store->Find(111111)->camp, camp);
  EXPECT_EQ(store->Find(111111)->score, 41);
}

TEST_P(StoreTest, RanksByScoreThenRegistrationAndAddsTheOwnRow) {
  CG_REQUIRE_STORE(scratch);
  auto store = scratch.Open();
  // 15 players; scores repeat so that ties decide by registration order.
  const double scores[] = {5, 9, 9, 1, 7, 9, 3, 3, 8, 0, 2, 6, 4, 9, 1};
  for (int i = 0; i < 15; ++i)
    ASSERT_EQ(store->Insert(100000 + i, Player("Player" + std::to_string(i), scores[i])),
              StoreStatus::Ok);
  auto top = store->Leaderboard(100001, 10);
  ASSERT_TRUE(top);
  ASSERT_EQ(top->size(), 10u);  // among the ten: no extra row
  const std::int32_t expectedTop[] = {100001, 100002, 100005, 100013, 100008,
                                      100004, 100011, 100000, 100012, 100006};
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ((*top)[i].sequence, static_cast<std::int64_t>(i) + 1);
    EXPECT_EQ((*top)[i].id, expectedTop[i]) << i;
  }
  EXPECT_EQ((*top)[0].username, "Player1");

  auto low = store->Leaderboard(100009, 10);  // score 0, last
  ASSERT_TRUE(low);
  ASSERT_EQ(low->size(), 11u);
  EXPECT_EQ(low->back().id, 100009);
  EXPECT_EQ(low->back().sequence, 15);
  EXPECT_EQ(low->back().username, "Player9");
  EXPECT_FALSE(store->Leaderboard(999999, 10));

  // Rising to the top and falling back move the ranks of everyone in between.
  ASSERT_EQ(store->Update(100009, "Player9", 50, nullptr), StoreStatus::Ok);
  EXPECT_EQ(store->Leaderboard(100009, 10)->front().id, 100009);
  ASSERT_EQ(store->Update(100009, "Player9", 3, nullptr), StoreStatus::Ok);
  ASSERT_EQ(store->Update(100001, "Player1", -2, nullptr), StoreStatus::Ok);
  ExpectTrueRanks(*store);
}

// Scores far apart and close together, negative and fractional: ranks stay true however the
// scores spread.
TEST_P(StoreTest, RanksScoresAcrossTheWholeRange) {
  CG_REQUIRE_STORE(scratch);
  auto store = scratch.Open();
  const double scores[] = {2147483647, -2147483648, 0,   0.5,     -0.5,  255,    256, 257.25,
                           65535,      65536,       -1,  -256.75, 1e9,   -1e9,   7,   7,
                           16777215,   16777216,    300, 300.125, 12.75, 255.99, 2e9, -7};
  int i = 0;
  for (double s : scores) {
    ASSERT_EQ(store->Insert(500000 + i, Player("Wide" + std::to_string(i), s)), StoreStatus::Ok);
    ++i;
  }
  ExpectTrueRanks(*store);
  // Moves within a range, across ranges and back.
  ASSERT_EQ(store->Update(500002, "Wide2", 255.5, nullptr), StoreStatus::Ok);
  ASSERT_EQ(store->Update(500003, "Wide3", -2147483648, nullptr), StoreStatus::Ok);
  ASSERT_EQ(store->Update(500000, "Wide0", 256, nullptr), StoreStatus::Ok);
  ASSERT_EQ(store->Update(500000, "Wide0", 2147483647, nullptr), StoreStatus::Ok);
  ExpectTrueRanks(*store);
}

// New players all start at one score: their order is the order of registration, also across
// the blocks of registrations the shared store counts in.
TEST_P(StoreTest, ManyEqualScoresRankByRegistration) {
  CG_REQUIRE_STORE(scratch);
  auto store = scratch.Open();
  constexpr int kPlayers = 2100;
  for (int i = 0; i < kPlayers; ++i)
    ASSERT_EQ(store->Insert(600000 + i, Player("Tie" + std::to_string(i), 0)), StoreStatus::Ok);
  ASSERT_EQ(store->Update(600000 + 5, "Tie5", 1, nullptr), StoreStatus::Ok);  // one ahead
  auto rankOf = [&](int i) -> std::int64_t {
    auto rows = store->Leaderboard(600000 + i, 10);
    if (!rows) return -1;
    for (const RankedPlayer& r : *rows)
      if (r.id == 600000 + i) return r.sequence;
    return -2;
  };
  for (int i : {0, 4, 6, 1022, 1023, 1024, 1025, 2047, 2048, kPlayers - 1})
    EXPECT_EQ(rankOf(i), i < 5 ? i + 2 : i + 1) << i;
  EXPECT_EQ(rankOf(5), 1);
  // Leaving the tie and coming back keeps the place by registration.
  ASSERT_EQ(store->Update(600000 + 1500, "Tie1500", 3, nullptr), StoreStatus::Ok);
  EXPECT_EQ(rankOf(1500), 1);
  EXPECT_EQ(rankOf(1501), 1502);
  ASSERT_EQ(store->Update(600000 + 1500, "Tie1500", 0, nullptr), StoreStatus::Ok);
  EXPECT_EQ(rankOf(1500), 1501);
  EXPECT_EQ(rankOf(1501), 1502);
}

TEST_P(StoreTest, KeepsEverythingAcrossReopening) {
  CG_REQUIRE_STORE(scratch);
  std::string camp = DefaultCamp(777);
  {
    auto store = scratch.Open();
    for (int i = 0; i < 30; ++i)
      ASSERT_EQ(store->Insert(200000 + i, Player("Keep" + std::to_string(i), i % 7)),
                StoreStatus::Ok);
    ASSERT_EQ(store->Update(200005, "Keep5", 100, &camp), StoreStatus::Ok);
  }
  auto store = scratch.Open();
  EXPECT_EQ(store->Count(), 30);
  EXPECT_EQ(store->Find(200005)->camp, camp);
  EXPECT_EQ(store->Leaderboard(200005, 10)->front().id, 200005);
  ExpectTrueRanks(*store);
  EXPECT_EQ(store->Insert(300000, Player("Keep5", 1)), StoreStatus::NameTaken);
}

TEST_P(StoreTest, ConcurrentUploadsKeepRanksTrue) {
  CG_REQUIRE_STORE(scratch);
  auto store = OpenStore(scratch.url(), 8);
  for (int i = 0; i < 40; ++i)
    ASSERT_EQ(store->Insert(400000 + i, Player("Race" + std::to_string(i), i % 5)),
              StoreStatus::Ok);
  // Pairs of threads move players across each other's scores, the pattern that deadlocks
  // count rows locked out of order.
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 25; ++round) {
        int i = (t * 5 + round) % 40;
        double score = (t % 2 == 0) ? (round % 5) : (4 - round % 5);
        EXPECT_EQ(store->Update(400000 + i, "Race" + std::to_string(i), score, nullptr),
                  StoreStatus::Ok);
      }
    });
  }
  for (auto& th : threads)
    th.join();
  ExpectTrueRanks(*store);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

// A store written by the first schema opens, migrates and keeps its players.
TEST(StoreMigration, SqliteMovesForwardFromVersionOneAndRefusesNewer) {
  ScratchStore scratch("sqlite");
  std::string path = scratch.url().substr(7);
  {
    auto store = scratch.Open();  // the newest version
  }
  {
    // Then it is turned back into a version-1 file: without the later column.
    auto store = OpenStore("sqlite:" + path, 1);
    ASSERT_EQ(store->Insert(123456, Player("Oldie1", 8)), StoreStatus::Ok);
  }
  SqliteExec(path,
             "ALTER TABLE players DROP COLUMN updated_at; ALTER TABLE players DROP COLUMN rev;"
             " ALTER TABLE players DROP COLUMN writer; PRAGMA user_version=1;");
  {
    auto store = OpenStore("sqlite:" + path, 1);
    EXPECT_EQ(store->SchemaVersion(), 3);
    EXPECT_EQ(store->Find(123456)->username, "Oldie1");
    EXPECT_EQ(store->Update(123456, "Oldie1", 9, nullptr), StoreStatus::Ok);
  }
  SqliteExec(path, "PRAGMA user_version=99;");
  try {
    OpenStore("sqlite:" + path, 1);
    FAIL() << "a newer store was opened";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
  }
}

TEST(StoreMigration, PostgresMovesForwardFromVersionOneAndRefusesNewer) {
  ScratchStore scratch("postgres");
  CG_REQUIRE_STORE(scratch);
  {
    auto store = scratch.Open();
    ASSERT_EQ(store->Insert(123456, Player("Oldie1", 8)), StoreStatus::Ok);
  }
  // The first schema: no later columns, no limits table, and the count rows of its ranks.
  scratch.ExecPostgres(
      "ALTER TABLE players DROP COLUMN updated_at, DROP COLUMN rev, DROP COLUMN writer;"
      " DROP TABLE cg_limits; CREATE INDEX players_rank ON players (score DESC, seq ASC);"
      " CREATE TABLE rank_counts (level SMALLINT, key DOUBLE PRECISION, block BIGINT,"
      " players BIGINT, PRIMARY KEY (level, key, block));"
      " UPDATE cg_schema_version SET version = 1");
  {
    auto store = scratch.Open();
    EXPECT_EQ(store->SchemaVersion(), 3);
    EXPECT_EQ(store->Find(123456)->username, "Oldie1");
    EXPECT_EQ(store->Update(123456, "Oldie1", 9, nullptr), StoreStatus::Ok);
  }
  scratch.ExecPostgres("UPDATE cg_schema_version SET version = 99");
  EXPECT_THROW(scratch.Open(), StoreError);
}

TEST(StoreOpening, ClearErrorsForBadStores) {
  EXPECT_THROW(OpenStore("mysql://x", 1), StoreError);
  EXPECT_THROW(OpenStore("sqlite:", 1), StoreError);
  EXPECT_THROW(OpenStore("sqlite:/nonexistent-folder/x/players.db", 1), StoreError);
  EXPECT_THROW(OpenStore("postgres://nobody@127.0.0.1:1/none?connect_timeout=2", 1), StoreError);
  // One process owns an embedded store: a second opener is refused, not silently out of step.
  ScratchStore scratch("sqlite");
  auto first = scratch.Open();
  ASSERT_EQ(first->Insert(100001, Player("Owner1", 1)), StoreStatus::Ok);
  EXPECT_THROW(scratch.Open(), StoreError);
}

}  // namespace
}  // namespace cg::server::test
