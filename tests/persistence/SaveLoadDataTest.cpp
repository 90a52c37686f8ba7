// SaveLoadDataTest.cpp -- the save manager in a real scene: first start, carry-over from the
// older file, damaged files kept aside, the cache rules and failed writes.
#include "persistence/SaveLoadData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "persistence/GameDataJson.h"
#include "persistence/GameDataTree.h"
#include "persistence/GameDataXml.h"
#include "persistence/GameSettingsObjects.h"
#include "persistence/SaveLoadData_1_3.h"
#include "persistence/StringSecurity.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Settings.h"

namespace cg {
namespace {

namespace fs = std::filesystem;

// The plain text that a start without usable data must leave inside the wrapper. Tests compare
// deciphered saves with it byte for byte and also encrypt it, or an edited copy, to build save
// files by hand.
constexpr const char* kFreshSaveJson =
    R"({"fileVersion":2.1,"playerData":{"BestLockLevelScore":0,"StartLockLevelScore":0,"ID":0,)"
    R"("UserName":"","shopAndMoney":{"Money":0.0,"MissileLauncherType":0,)"
    R"("stingerUpgrades":{"DistantionUpgradeLVL":0,"AimingUpgradeLVL":0,"ReloadingUpgradeLVL":0,"DoubleMissilesUpgrade":0},)"
    R"("iglaUpgrades":{"DistantionUpgradeLVL":0,"AimingUpgradeLVL":0,"ReloadingUpgradeLVL":0,"DoubleMissilesUpgrade":0},)"
    R"("radarUpgrades":{"Equiped":0,"UpTimeUpgradeLVL":0,"ReloadingUpgradeLVL":0,"MissileTrackSystemUpgrade":0},)"
    R"("hAWKUpgrades":{"Equiped":0,"AimingUpgradeLVL":0,"ReloadingUpgradeLVL":0,"DoubleSystemUpgrade":0},)"
    R"("s300Upgrades":{"Equiped":0,"AimingUpgradeLVL":0,"ReloadingUpgradeLVL":0,"DoubleSystemUpgrade":0}}},)"
    R"("settingsData":{"GraphicLevel":1,"MaxFps":1,"FpsOn":false,"MasterVolume":1.0,"Mute":false}})";

// Kept as a std::string because tests cut it up: the first 16 characters serve as the AES key and
// the rest as the initialization vector.
const std::string kSaveKey = Settings::kDefaultSaveKey;

// Gives each test its own temporary data folder, a simulated clock and a world. The folder
// outlives a single StartGame call, so calling it again within a test acts as restarting the game
// on the files left by the previous run.
class SaveLoadDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs this writable string rather than
    // a literal. The name is copied to folder_ only after the call has succeeded.
    std::string templ = (fs::temp_directory_path() / "cg-save-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    folder_ = templ;
    // The folder and clock are set before any scene exists, because the manager reads and writes
    // its files during its first step.
    SetDataFolder(folder_);
    SetWallClock(&clock_);
    world_ = std::make_unique<World>();
  }
  // The fault is cleared first, so a test that stopped halfway can't pass it on to the next one.
  // The world goes while the clock and folder are still in place. The clock pointer must be reset
  // before the fixture dies, since it points at a member.
  void TearDown() override {
    AtomicFile::SetFaultForTesting(AtomicFile::Fault::None);
    world_.reset();
    SetWallClock(nullptr);
    SetDataFolder("");
    fs::remove_all(folder_);
  }

  // A fresh scene with the settings objects, stepped once so the manager has started: a
  // start of the game.
  SaveLoadData& StartGame(bool encrypt = true) {
    Scene& scene = world_->CreateActiveScene("Test");
    AddGameSettingsObjects(scene);
    GameObject* holder = scene.Find("GameSetttings/GameSaveLoad");
    auto* manager = holder->GetComponent<SaveLoadData>();
    // Must happen before the step below, which runs the start-up and touches the files. Both
    // components get the same setting, so the older file is read in the same form as the current
    // one.
    manager->encryptData = encrypt;
    holder->GetComponent<SaveLoadData_1_3>()->encryptData = encrypt;
    world_->Step(0.02);
    return *manager;
  }

  std::string SavePath() const { return folder_ + "/gameData.xml"; }
  std::string OldPath() const { return folder_ + "/playerData.xml"; }

  // Unwraps the XML and deciphers its content. If the file isn't the encrypted wrapper, the marker
  // text comes back, so a comparison fails with a readable message instead of a null dereference.
  std::string DecipherSave() const {
    auto wrapper = GameDataXml::ReadEncrypted(AtomicFile::Read(SavePath()));
    if (!wrapper) return "<not the wrapper>";
    return StringSecurity::DecryptEncryptedDataString(wrapper->encryptedData, kSaveKey);
  }

  // The older file as the previous build wrote it.
  void WriteOldFile(const std::string& fields, bool encrypt = true) {
    // The inner document declares utf-16 although its bytes are ordinary narrow characters, so the
    // reader must not decode by that declaration. The fields go in unescaped; callers write
    // references such as &amp; themselves.
    std::string inner =
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<PlayerData_1_3 "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n" +
        fields + "\n</PlayerData_1_3>";
    // The plain form is the inner document itself, with no wrapper. Write returns nothing, so this
    // return only ends the function early.
    if (!encrypt) return AtomicFile::Write(OldPath(), inner);
    AtomicFile::Write(OldPath(),
                      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<EncryptedPlayerData_1_3>\n"
                      "  <encryptedData>" +
                          StringSecurity::EncryptDataString(inner, kSaveKey) +
                          "</encryptedData>\n</EncryptedPlayerData_1_3>");
  }

  // Files in the data folder whose name starts with `prefix`, other than the save itself.
  std::vector<std::string> Kept(const std::string& prefix) const {
    // Returns full paths, in whatever order the directory gives them. An empty prefix matches
    // every name, so an empty result for it means the folder holds nothing but the two save files.
    // The prefix "gameData" also catches temporary files left beside the save.
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder_)) {
      std::string name = e.path().filename().string();
      if (name.rfind(prefix, 0) == 0 && name != "gameData.xml" && name != "playerData.xml")
        out.push_back(e.path().string());
    }
    return out;
  }

  // Matches a whole line, not a part of one, and gives the first hit or -1. The result is signed
  // so that positions can be compared for order: once the first is known to be 0 or more, a
  // greater second one proves that line was logged too.
  static std::ptrdiff_t IndexOf(const LogCapture& log, std::string_view text) {
    const auto& lines = log.lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text == text) return static_cast<std::ptrdiff_t>(i);
    return -1;
  }

  std::string folder_;
  SimulatedClock clock_;
  std::unique_ptr<World> world_;
};

TEST_F(SaveLoadDataTest, FirstStartOnACleanFolderWritesANewSave) {
  LogCapture log;
  SaveLoadData& manager = StartGame();

  // The three messages must come in this order: no current file, then no older file to carry over
  // from, then the path of the new save.
  auto a = IndexOf(log, "No gameData.xml file found.");
  auto b = IndexOf(log, "No save file found.");
  auto c = IndexOf(log, "Save file path: " + SavePath());
  ASSERT_GE(a, 0);
  EXPECT_GT(b, a);
  EXPECT_GT(c, b);
  EXPECT_EQ(manager.filePath, SavePath());
  EXPECT_EQ(DecipherSave(), kFreshSaveJson);
  EXPECT_TRUE(Kept("").empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  // The file on disk is the wrapper, with its Base64 in whole blocks.
  auto wrapper = GameDataXml::ReadEncrypted(AtomicFile::Read(SavePath()));
  ASSERT_TRUE(wrapper);
  // Base64 turns 3 bytes into 4 characters and pads the last group, so a complete text has a
  // length divisible by 4.
  EXPECT_EQ(wrapper->encryptedData.size() % 4, 0u);
  const std::string text = AtomicFile::Read(SavePath());
  // The match stops inside the root tag because attributes follow. The next check picks up at the
  // quote that closes the last attribute and fixes the line breaks and the two-space indent.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<EncryptedGameData", 0), 0u);
  EXPECT_NE(text.find("\">\n  <encryptedData>" + wrapper->encryptedData + "</encryptedData>\n</"),
            std::string::npos);
}

// Checks the cipher against an independent tool: a mistake made alike in the encrypting and
// decrypting code would pass a round trip, but not this. Without openssl on the machine the test
// is skipped, not failed.
TEST_F(SaveLoadDataTest, TheSaveDeciphersWithTheOpensslCommandLine) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl";
  StartGame();
  auto wrapper = GameDataXml::ReadEncrypted(AtomicFile::Read(SavePath()));
  ASSERT_TRUE(wrapper);
  const std::string b64File = folder_ + "/cipher.b64";
  AtomicFile::Write(b64File, wrapper->encryptedData + "\n");
  // openssl takes the key and vector as hex digits. Reading the bytes as unsigned char keeps one
  // above 0x7f from being sign-extended to eight digits, and the buffer holds two digits plus the
  // terminator.
  auto hex = [](std::string_view s) {
    std::string out;
    char buf[3];
    for (unsigned char c : s)
      std::snprintf(buf, sizeof buf, "%02x", c), out += buf;
    return out;
  };
  // -a asks for Base64 decoding and -A says that the text is on one line, as the wrapper stores
  // it. For AES-128 both key and vector are 16 bytes.
  const std::string cmd = "openssl enc -d -aes-128-cbc -a -A -K " + hex(kSaveKey.substr(0, 16)) +
                          " -iv " + hex(kSaveKey.substr(16)) + " -in " + b64File;
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  // Reads until fread returns 0. The buffer isn't zero-terminated, so exactly n bytes are
  // appended.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
    out.append(buf, n);
  // pclose gives the exit status of the command. A failed decryption, for example through bad
  // padding, would make it non-zero.
  EXPECT_EQ(::pclose(p), 0);
  EXPECT_EQ(out, kFreshSaveJson);
}

TEST_F(SaveLoadDataTest, AnOlderPlayerIsCarriedOverAndTheOlderFileDeleted) {
  WriteOldFile(
      "  <fileVersion>1.3</fileVersion>\n  <BestLockLevelScore>120</BestLockLevelScore>\n"
      "  <StartLockLevelScore>50</StartLockLevelScore>\n  <ID>345</ID>\n"
      "  <UserName>Tom &amp; Jerry</UserName>");
  LogCapture log;
  SaveLoadData& manager = StartGame();
  // The start-up inside StartGame has already done the carry-over. This load only shows its
  // result.
  auto d = manager.LoadGameData();
  EXPECT_EQ(d->fileVersion, 2.1f);
  EXPECT_EQ(d->playerData->BestLockLevelScore, 120);
  EXPECT_EQ(d->playerData->StartLockLevelScore, 50);
  EXPECT_EQ(d->playerData->ID, 345);
  EXPECT_EQ(d->playerData->UserName, "Tom &amp; Jerry");  // inner XML, reference kept
  // The older record written here has no money or settings, so these come from a new save: money 0
  // and graphic level 1.
  EXPECT_EQ(d->playerData->shopAndMoney->Money, 0.0);
  EXPECT_EQ(d->settingsData->GraphicLevel, 1);
  EXPECT_FALSE(AtomicFile::Exists(OldPath()));
  EXPECT_GE(IndexOf(log, "Old player data playerData.xml file deleted."), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SaveLoadDataTest, APlainOlderFileWithoutANameStillCarriesItsScores) {
  // Here the fields stand on one line with no UserName element, so the reader may depend neither
  // on line breaks nor on the name being there. The missing name becomes an empty string.
  WriteOldFile(
      "<fileVersion>1.3</fileVersion><BestLockLevelScore>9</BestLockLevelScore>"
      "<StartLockLevelScore>4</StartLockLevelScore><ID>-404</ID>",
      false);
  auto d = StartGame(false).LoadGameData();
  EXPECT_EQ(d->playerData->BestLockLevelScore, 9);
  EXPECT_EQ(d->playerData->ID, -404);
  EXPECT_EQ(d->playerData->UserName, "");
}

TEST_F(SaveLoadDataTest, ACurrentFileIsLoadedWithoutMigrationAndTheOlderFileLeftAlone) {
  {
    // The first run leaves a current save on disk with money 500. Its manager isn't used after
    // this block, because the second StartGame sets up a new scene.
    SaveLoadData& first = StartGame();
    auto d = first.LoadGameData();
    d->playerData->shopAndMoney->Money = 500;
    first.SaveGameData(d);
  }
  // A valid older file is added as bait. If the start-up migrated by mistake, the money would fall
  // back to 0 and this file would be deleted.
  WriteOldFile(
      "<fileVersion>1.3</fileVersion><BestLockLevelScore>1</BestLockLevelScore>"
      "<StartLockLevelScore>1</StartLockLevelScore><ID>1</ID><UserName>x</UserName>");
  LogCapture log;
  SaveLoadData& manager = StartGame();
  EXPECT_EQ(manager.LoadGameData()->playerData->shopAndMoney->Money, 500);
  EXPECT_TRUE(AtomicFile::Exists(OldPath()));
  // Keeping a file aside logs a warning, so a count of zero also shows that the current save
  // wasn't treated as damaged or as another version.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  EXPECT_TRUE(Kept("gameData").empty());
}

TEST_F(SaveLoadDataTest, AFileWrittenBeforeTheSoundSettingsLoadsAsItIsWithFullSound) {
  // Version 2.1 as the first builds wrote it: the settings without volume and mute.
  std::string before = kFreshSaveJson;
  // Cuts from the settings key to the end of the text, so the replacement has to close both the
  // settings and the outer object. The values 2, 3 and true differ from those of a new save, so a
  // silent reset would show.
  before.replace(before.find(R"("settingsData")"), std::string::npos,
                 R"("settingsData":{"GraphicLevel":2,"MaxFps":3,"FpsOn":true}})");
  AtomicFile::Write(SavePath(), GameDataXml::WriteEncrypted(
                                    {StringSecurity::EncryptDataString(before, kSaveKey)}));
  LogCapture log;
  SaveLoadData& manager = StartGame();
  auto d = manager.LoadGameData();
  EXPECT_EQ(d->settingsData->GraphicLevel, 2);
  EXPECT_EQ(d->settingsData->MaxFps, 3);
  EXPECT_TRUE(d->settingsData->FpsOn);
  EXPECT_EQ(d->settingsData->MasterVolume, 1.0f);
  EXPECT_FALSE(d->settingsData->Mute);
  EXPECT_FALSE(log.Contains("Corrupted"));
  EXPECT_TRUE(Kept("gameData").empty()) << "no migration: the version is the same";
  d->settingsData->MasterVolume = 0.4f;
  d->settingsData->Mute = true;
  manager.SaveGameData(d);
  // Saving the loaded tree adds the two sound fields to the file. 0.4f must appear as 0.4, without
  // the extra digits it has as a double.
  EXPECT_NE(DecipherSave().find(R"("FpsOn":true,"MasterVolume":0.4,"Mute":true})"),
            std::string::npos)
      << DecipherSave();
}

TEST_F(SaveLoadDataTest, AFileOfAnotherVersionIsMigratedAndKeptAside) {
  // The file is readable and correctly encrypted; only its version differs. The 999 shows whether
  // any of its content is carried over.
  auto other = GameDataTree::NewEmpty();
  other->fileVersion = 2.0f;
  other->playerData->shopAndMoney->Money = 999;
  const std::string original = GameDataXml::WriteEncrypted(
      {StringSecurity::EncryptDataString(GameDataJson::ToJson(*other), kSaveKey)});
  AtomicFile::Write(SavePath(), original);

  LogCapture log;
  auto d = StartGame().LoadGameData();
  EXPECT_EQ(d->fileVersion, 2.1f);
  // The new save starts with money 0. The 999 survives only in the copy kept aside, which must
  // equal the original byte for byte.
  EXPECT_EQ(d->playerData->shopAndMoney->Money, 0.0);
  // Version 2.0 appears in the name as 2, without a fraction, and a dash separates it from the
  // time stamp.
  auto kept = Kept("gameData.version-2-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(AtomicFile::Read(kept[0]), original);
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "The version-2 gameData.xml file was kept as " + kept[0]));
}

TEST_F(SaveLoadDataTest, AnUnreadableFileIsKeptBesideTheFreshSave) {
  // Changes one character, with a choice of two so the key differs whatever stood there. Index 3
  // lies in the AES key half, which garbles every block. A change from index 16 on would touch
  // only the vector, and in CBC mode that spoils just the first block.
  std::string otherKey = kSaveKey;
  otherKey[3] = otherKey[3] == 'Z' ? 'Y' : 'Z';
  // The cases fail one layer after another: the XML, its root element, the Base64, the cipher and
  // at last the JSON. The last one deciphers correctly but holds an array, so it produces no
  // cipher errors.
  const struct {
    const char* what;
    std::string text;
    const char* warning;
    std::size_t errors;  // the cipher's two lines, where it ran and failed
  } cases[] = {
      {"not xml", "this is not a save\x01\xff", "gameData.xml file error.", 0},
      {"another root", "<?xml version=\"1.0\"?><Other/>", "gameData.xml file error.", 0},
      {"bad base64", GameDataXml::WriteEncrypted({"@@@@"}), "Corrupted data in gameData.xml file.",
       2},
      {"wrong key",
       GameDataXml::WriteEncrypted({StringSecurity::EncryptDataString(kFreshSaveJson, otherKey)}),
       "Corrupted data in gameData.xml file.", 2},
      {"not the json",
       GameDataXml::WriteEncrypted({StringSecurity::EncryptDataString("[1,2,3]", kSaveKey)}),
       "Corrupted data in gameData.xml file.", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the copy kept by the previous case, so the count of one below belongs to this case
    // alone. Kept returns a finished list, so deleting files doesn't disturb a running directory
    // walk.
    for (const auto& k : Kept("gameData"))
      fs::remove(k);
    // Kept files carry the time in their names, and the simulated clock is moved by hand. One
    // second more gives each case a name of its own.
    clock_.AdvanceMs(1000);
    AtomicFile::Write(SavePath(), c.text);
    LogCapture log;
    StartGame();

    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    // The count is a lower limit: further error lines are accepted, and 0 means that the case asks
    // for none.
    if (c.errors) {
      ASSERT_LE(c.errors, log.Count(LogLevel::Error));
    }
    auto kept = Kept("gameData.unreadable-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(AtomicFile::Read(kept[0]), c.text);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "The unreadable gameData.xml file was kept as " + kept[0]));
    EXPECT_EQ(DecipherSave(), kFreshSaveJson);
  }
}

TEST_F(SaveLoadDataTest, AnUnreadableOlderFileIsKeptNotDeleted) {
  // AAAA is valid Base64 but decodes to only 3 bytes, less than one 16-byte AES block, so it can't
  // be deciphered.
  AtomicFile::Write(OldPath(),
                    "<EncryptedPlayerData_1_3><encryptedData>AAAA</encryptedData>"
                    "</EncryptedPlayerData_1_3>");
  LogCapture log;
  StartGame();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Corrupted data in save file."));
  // The file is gone from its old name because it was set aside under a new one. Nothing could be
  // carried over, so the save on disk is a plain new one.
  EXPECT_FALSE(AtomicFile::Exists(OldPath()));
  EXPECT_EQ(Kept("playerData.unreadable-").size(), 1u);
  EXPECT_EQ(DecipherSave(), kFreshSaveJson);
}

TEST_F(SaveLoadDataTest, CacheRulesAroundASave) {
  StartGame();                          // migrates and saves
  SaveLoadData& manager = StartGame();  // a plain start on a current file
  auto atStart = manager.LoadGameData();
  // Comparing shared pointers tests for the same object, not for equal content. That is how this
  // test tells a cached tree from one read from the file.
  EXPECT_EQ(atStart, manager.gameDataInRam);
  EXPECT_EQ(manager.LoadGameData(), atStart);
  EXPECT_TRUE(manager.gameDataNotChanged);

  // The loaded tree is the cached one, so this edit already shows in memory. Only SaveGameData
  // brings it to the file.
  atStart->playerData->shopAndMoney->Money = 1234.5;
  manager.SaveGameData(atStart);
  // The cleared flag sends the next load to the file instead of to memory.
  EXPECT_FALSE(manager.gameDataNotChanged);
  auto reread = manager.LoadGameData();
  EXPECT_NE(reread, atStart);  // read back from the file
  EXPECT_EQ(GameDataJson::ToJson(*reread), GameDataJson::ToJson(*atStart));
  // The third load returns atStart and not reread: the tree from the file was handed out once but
  // didn't replace the saved one. Code that holds on to reread is therefore editing a tree the
  // manager doesn't keep.
  EXPECT_EQ(manager.LoadGameData(), atStart);  // from then on the saved tree itself
  EXPECT_EQ(manager.LoadGameData(), atStart);
}

TEST_F(SaveLoadDataTest, ASavedTreeMissingRecordsIsCompletedInMemoryAndOnDisk) {
  SaveLoadData& manager = StartGame();
  // The settings and the shop are left absent, while the version is current.
  auto partial = std::make_shared<GameData>();
  partial->fileVersion = 2.1f;
  partial->playerData = std::make_shared<PlayerData>();
  partial->playerData->UserName = "Kim";
  manager.SaveGameData(partial);
  // The first load after a save reads the file, so its result is dropped. The second returns the
  // tree kept in memory, which is the one to examine.
  manager.LoadGameData();
  auto kept = manager.LoadGameData();
  // The manager kept the caller's own object, so the records found below were added to the very
  // tree that was passed in.
  ASSERT_EQ(kept, partial);
  ASSERT_TRUE(kept->settingsData && kept->playerData->shopAndMoney &&
              kept->playerData->shopAndMoney->radarUpgrades);
}

TEST_F(SaveLoadDataTest, WithoutEncryptionEveryLoadReadsThePlainFile) {
  SaveLoadData& manager = StartGame(false);
  const std::string text = AtomicFile::Read(SavePath());
  // Without encryption the root element is GameData itself, not the EncryptedGameData wrapper.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GameData", 0), 0u);
  auto a = manager.LoadGameData();
  auto b = manager.LoadGameData();
  // Two loads in a row give different objects, so the cache isn't used in this mode. An edit to
  // one loaded tree doesn't show in the next until it has been saved.
  EXPECT_NE(a, b);
  EXPECT_FALSE(manager.gameDataNotChanged);
  EXPECT_EQ(a->fileVersion, 2.1f);
  EXPECT_EQ(GameDataJson::ToJson(*a), kFreshSaveJson);
}

TEST_F(SaveLoadDataTest, AFailedOrInterruptedSaveLeavesTheOldFileAndReachesTheCaller) {
  SaveLoadData& manager = StartGame();
  auto d = manager.LoadGameData();
  d->playerData->shopAndMoney->Money = 100;
  manager.SaveGameData(d);
  const std::string before = AtomicFile::Read(SavePath());

  d->playerData->shopAndMoney->Money = 200;
  AtomicFile::SetFaultForTesting(AtomicFile::Fault::FailWrite);
  // The error must reach the caller, which is the only way it can learn that nothing was saved.
  EXPECT_THROW(manager.SaveGameData(d), std::system_error);
  // Simulates a save cut short just before the new file takes the name of the old one. The old
  // file must then still be whole.
  AtomicFile::SetFaultForTesting(AtomicFile::Fault::StopBeforeRename);
  EXPECT_ANY_THROW(manager.SaveGameData(d));
  // Cleared before the restart below, so that start-up runs with normal file access.
  AtomicFile::SetFaultForTesting(AtomicFile::Fault::None);

  EXPECT_EQ(AtomicFile::Read(SavePath()), before);
  // The tree in memory still says 200, so a fresh start is needed to show what the disk holds: the
  // 100 of the last complete save.
  EXPECT_EQ(StartGame().LoadGameData()->playerData->shopAndMoney->Money, 100);
}

TEST_F(SaveLoadDataTest, StartUpRemovesOnlyTheTemporaryFilesOfSavesCutShort) {
  StartGame();  // writes the first save
  const std::string save = AtomicFile::Read(SavePath());
  auto write = [&](const std::string& name) { AtomicFile::Write(folder_ + "/" + name, "x"); };
  // What a kill during a save leaves: the exact name Write gives its temporary file.
  const std::vector<std::string> leftovers = {"gameData.xml.tmp-Ab3xZ9", "gameData.xml.tmp-000000"};
  // Look-alikes that are not ours, and the files the manager keeps on purpose.
  const std::vector<std::string> kept = {"gameData.xml.tmp-Ab3xZ",
                                         "gameData.xml.tmp-Ab3xZ9q",
                                         "gameData.xml.tmp-Ab_xZ9",
                                         "gameData.xml.tmp-",
                                         "playerData.xml.tmp-Ab3xZ9",
                                         "xgameData.xml.tmp-Ab3xZ9",
                                         "gameData.unreadable-20261223-094713-123.xml",
                                         "gameData.version-1.3-20261223-094713-123.xml"};
  // A leftover is the save's full name, then .tmp- and exactly six letters or digits. The
  // look-alikes break one part each: five characters, seven, an underscore, none at all, another
  // base name or an extra character in front.
  for (const auto& name : leftovers)
    write(name);
  for (const auto& name : kept)
    write(name);
  // A folder and a link of a leftover's name are not files the manager made either.
  fs::create_directory(folder_ + "/gameData.xml.tmp-Folder");
  // Lies next to the test folder, not in it, so TearDown doesn't reach it and the test removes it
  // itself. Its text shows later that nothing was deleted or written through the link.
  const std::string outside = folder_ + "-outside";
  AtomicFile::Write(outside, "someone else's");
  fs::create_symlink(outside, folder_ + "/gameData.xml.tmp-Link01");

  LogCapture log;
  SaveLoadData& manager = StartGame();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Removed 2 unfinished save files beside " + SavePath()));
  for (const auto& name : leftovers)
    EXPECT_FALSE(fs::exists(folder_ + "/" + name)) << name;
  for (const auto& name : kept)
    EXPECT_TRUE(fs::exists(folder_ + "/" + name)) << name;
  EXPECT_TRUE(fs::is_directory(folder_ + "/gameData.xml.tmp-Folder"));
  EXPECT_TRUE(fs::is_symlink(folder_ + "/gameData.xml.tmp-Link01"));
  EXPECT_EQ(AtomicFile::Read(outside), "someone else's");
  fs::remove(outside);
  // The clean-up must leave the real save untouched, byte for byte.
  EXPECT_EQ(AtomicFile::Read(SavePath()), save);
  EXPECT_EQ(manager.LoadGameData()->fileVersion, 2.1f);

  log.Clear();
  StartGame();
  EXPECT_FALSE(log.Contains("unfinished save"));  // nothing left: nothing said
}

TEST_F(SaveLoadDataTest, ASaveTheSystemCannotReadAtStartUpIsKeptAsideLikeADamagedOne) {
  SaveLoadData& first = StartGame();
  auto d = first.LoadGameData();
  d->playerData->shopAndMoney->Money = 300;
  first.SaveGameData(d);
  const std::string original = AtomicFile::Read(SavePath());

  // Moves the clock on so that a file kept aside now can't share its time stamp with one from the
  // first start.
  clock_.AdvanceMs(1000);
  // The content is intact and only reading fails. The manager therefore has to set the file aside
  // without reading it, and the copy must still hold every original byte.
  AtomicFile::SetFaultForTesting(AtomicFile::Fault::FailRead);
  LogCapture log;
  SaveLoadData& manager = StartGame();  // must not end the game
  // Cleared before the checks, because they read the files through the same AtomicFile.
  AtomicFile::SetFaultForTesting(AtomicFile::Fault::None);

  // The expected text stops after the path inside the bracket, so whatever reason follows there
  // isn't fixed by this test.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "The save file " + SavePath() +
                                                  " could not be read (Cannot read " + SavePath()));
  auto kept = Kept("gameData.unreadable-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(AtomicFile::Read(kept[0]), original);
  EXPECT_EQ(DecipherSave(), kFreshSaveJson);
  // The game goes on with a new save, so the money is 0. The 300 is still in the file kept aside.
  EXPECT_EQ(manager.LoadGameData()->playerData->shopAndMoney->Money, 0.0);
  EXPECT_TRUE(manager.enabled);
}

TEST_F(SaveLoadDataTest, ALoadBeforeTheManagerStartedRunsTheStartUpFirst) {
  // Builds the scene by hand because StartGame would step the world, and here the load has to come
  // before the first step.
  Scene& scene = world_->CreateActiveScene("Early");
  AddGameSettingsObjects(scene);
  auto* manager = scene.Find("GameSetttings/GameSaveLoad")->GetComponent<SaveLoadData>();
  auto d = manager->LoadGameData();  // another behaviour's Start ran first
  EXPECT_EQ(d->fileVersion, 2.1f);
  EXPECT_EQ(DecipherSave(), kFreshSaveJson);
  // The capture starts after the early load, so it sees only what the step logs. An empty log
  // shows that the start-up didn't run a second time.
  LogCapture log;
  world_->Step(0.02);
  EXPECT_EQ(log.lines().size(), 0u);  // the real Start finds the work done
}

TEST_F(SaveLoadDataTest, SettingsObjectsAndNoKeyInADump) {
  Scene& scene = world_->CreateActiveScene("Objects");
  GameObject& settings = AddGameSettingsObjects(scene);
  EXPECT_EQ(settings.name(), "GameSetttings");
  // The number of children is asserted first, because GetChild is then called with the indices 0
  // to 2.
  ASSERT_EQ(settings.childCount(), 3u);
  EXPECT_EQ(settings.GetChild(0)->name(), "GameSaveLoad");
  EXPECT_EQ(settings.GetChild(1)->name(), "SettingsControl");
  EXPECT_EQ(settings.GetChild(2)->name(), "FPScontrol");
  GameObject* holder = settings.FindChild("GameSaveLoad");
  ASSERT_NE(holder->GetComponent<SaveLoadData>(), nullptr);
  ASSERT_NE(holder->GetComponent<SaveLoadData_1_3>(), nullptr);
  EXPECT_EQ(holder->GetComponent<SaveLoadData>()->encryptionKey, kSaveKey);
  // A dump may end up in logs or reports, so the key must not appear in it even though the
  // component holds it, as the line above shows.
  EXPECT_EQ(holder->Dump().find(kSaveKey), std::string::npos);
  // The link to the older loader is checked only after a step, when the manager has started. It
  // must be the component on the same object.
  world_->Step(0.02);
  EXPECT_EQ(holder->GetComponent<SaveLoadData>()->saveLoadData_1_3.get(),
            holder->GetComponent<SaveLoadData_1_3>());
}

}  // namespace
}  // namespace cg
