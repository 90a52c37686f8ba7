// SettingsTest.cpp -- layering of defaults, settings.json, environment and --server, and that
// no key ever reaches the log.
#include "platform/io/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFolder.h"

namespace cg {
namespace {

namespace fs = std::filesystem;

// The fixture clears these before and after each test, because a value in the caller's environment
// would override the file under test. A new variable that Settings reads has to be added here.
constexpr const char* kEnv[] = {"CAPITALGUARD_SERVER_URL",  "CAPITALGUARD_GEOLOCATION_URL",
                                "CAPITALGUARD_SAVE_KEY",    "CAPITALGUARD_SERVER_KEY",
                                "CAPITALGUARD_GAME_ID_KEY", "CAPITALGUARD_ADMIN_KEY"};
// Both keys are 32 characters long, so they pass the check that turns "short" down, and they
// differ from the defaults so that a test can tell which layer a value came from.
constexpr const char* kFileSaveKey = "F1leF1leF1leF1leF1leF1leF1leF1le";
constexpr const char* kEnvSaveKey = "EnvKEnvKEnvKEnvKEnvKEnvKEnvKEnvK";

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "cg-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    folder_ = templ;
    for (const char* e : kEnv)
      ::unsetenv(e);
    SetDataFolder(folder_);
  }
  void TearDown() override {
    for (const char* e : kEnv)
      ::unsetenv(e);
    SetDataFolder("");
    fs::remove_all(folder_);
  }
  void WriteSettings(const std::string& json) {
    AtomicFile::Write(folder_ + "/settings.json", json);
  }
  // Also looks for the rejected value "short", so a warning must not use that word itself: "key
  // too short" would fail here.
  static void ExpectNoKeyIn(const LogCapture& log) {
    for (const LogLine& l : log.lines())
      for (const char* key : {Settings::kDefaultSaveKey, Settings::kDefaultServerKey,
                              Settings::kDefaultGameIdKey, kFileSaveKey, kEnvSaveKey, "short"})
        EXPECT_EQ(l.text.find(key), std::string::npos) << l.text;
  }
  std::string folder_;
};

TEST_F(SettingsTest, DefaultsWhenThereIsNoFile) {
  LogCapture log;
  Settings& s = Settings::Get();
  s.Reload();
  // Spelled out rather than taken from the constants, so that a changed default is noticed here.
  EXPECT_EQ(s.serverBaseUrl(), "http://127.0.0.1:5050");
  EXPECT_EQ(s.saveKey(), "hU4cYq7WmB2xVn9DkR5tLs8GpZ3wFe6J");
  EXPECT_EQ(s.serverKey(), "Qm3tWv8nZc2LpYd6Hs9RbXk4Jg7NfT1e");
  EXPECT_EQ(s.gameIdKey(), "Tb5rMw2yPq8vXe3nKd");
  EXPECT_EQ(s.geolocationUrl(), Settings::kDefaultGeolocationUrl);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(SettingsTest, FileThenEnvironmentThenCommandLineWin) {
  WriteSettings(std::string(R"({"serverBaseUrl":"http://file:1/","saveKey":")") + kFileSaveKey +
                R"(","gameIdKey":"abc","unknown":1})");
  Settings& s = Settings::Get();
  s.Reload();
  EXPECT_EQ(s.serverBaseUrl(), "http://file:1");
  EXPECT_EQ(s.saveKey(), kFileSaveKey);
  EXPECT_EQ(s.gameIdKey(), "abc");
  EXPECT_EQ(s.serverKey(), Settings::kDefaultServerKey);

  ::setenv("CAPITALGUARD_SERVER_URL", "http://env:2", 1);
  ::setenv("CAPITALGUARD_SAVE_KEY", kEnvSaveKey, 1);
  s.Reload();
  EXPECT_EQ(s.serverBaseUrl(), "http://env:2");
  EXPECT_EQ(s.saveKey(), kEnvSaveKey);
  // Layers apply key by key: this one has no environment value, so the file's still holds.
  EXPECT_EQ(s.gameIdKey(), "abc");

  s.SetServerBaseUrl("http://cli:3");
  EXPECT_EQ(s.serverBaseUrl(), "http://cli:3");
  // The command-line value has to survive a reload that reads the file and the environment again.
  s.Reload();
  EXPECT_EQ(s.serverBaseUrl(), "http://cli:3");
}

TEST_F(SettingsTest, BadValuesKeepTheEarlierOneAndNoKeyIsLogged) {
  LogCapture log;
  WriteSettings(std::string(R"({"saveKey":"short","serverKey":7,"gameIdKey":")") + kFileSaveKey +
                R"("})");
  ::setenv("CAPITALGUARD_SERVER_KEY", "short", 1);
  Settings& s = Settings::Get();
  s.Reload();
  EXPECT_EQ(s.saveKey(), Settings::kDefaultSaveKey);
  EXPECT_EQ(s.serverKey(), Settings::kDefaultServerKey);
  EXPECT_EQ(s.gameIdKey(), kFileSaveKey);
  // One each for the file's saveKey, which is too short, the file's serverKey, which is a number,
  // and the environment's server key, also too short.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "saveKey"));
  ExpectNoKeyIn(log);

  log.Clear();
  WriteSettings("{not json");
  s.Reload();
  // Reload starts from the defaults, so after an unreadable file the value of the previous load
  // does not linger.
  EXPECT_EQ(s.gameIdKey(), Settings::kDefaultGameIdKey);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);  // the file, then the environment's short key
  ExpectNoKeyIn(log);
}

TEST_F(SettingsTest, AdminKeyAndRequestTimeLimit) {
  LogCapture log;
  Settings& s = Settings::Get();
  s.Reload();
  EXPECT_EQ(s.adminKey(), "") << "no admin key unless one is set";
  EXPECT_EQ(s.requestTimeoutSeconds(), 30.0);

  WriteSettings(R"({"adminKey":"file-admin","requestTimeoutSeconds":2.5})");
  s.Reload();
  EXPECT_EQ(s.adminKey(), "file-admin");
  EXPECT_EQ(s.requestTimeoutSeconds(), 2.5);
  ::setenv("CAPITALGUARD_ADMIN_KEY", "env-admin", 1);
  s.Reload();
  EXPECT_EQ(s.adminKey(), "env-admin");

  // A key that would split the header line, and time limits the client cannot keep.
  for (const char* bad : {R"({"adminKey":"a\r\nX-Other: 1","requestTimeoutSeconds":0})",
                          R"({"requestTimeoutSeconds":-4})", R"({"requestTimeoutSeconds":"30"})",
                          R"({"requestTimeoutSeconds":1e300})"}) {
    SCOPED_TRACE(bad);
    ::unsetenv("CAPITALGUARD_ADMIN_KEY");
    // The environment key had to go first, as it would win over the file's and hide whether that
    // one was refused. Clearing the log ties the warning counted below to this file.
    log.Clear();
    WriteSettings(bad);
    s.Reload();
    EXPECT_EQ(s.adminKey(), "");
    EXPECT_EQ(s.requestTimeoutSeconds(), 30.0);
    EXPECT_GE(log.Count(LogLevel::Warning), 1u);
  }
  for (const LogLine& l : log.lines()) {
    // Equal positions mean that the first "admin" in the line begins "adminKey", or that neither
    // occurs; "env-admin" ahead of the name would give different ones.
    EXPECT_EQ(l.text.find("admin"), l.text.find("adminKey")) << l.text;  // the name, no value
    EXPECT_EQ(l.text.find("X-Other"), std::string::npos) << l.text;
  }
}

TEST_F(SettingsTest, FollowsTheDataFolder) {
  WriteSettings(R"({"gameIdKey":"first folder"})");
  Settings& s = Settings::Get();
  s.Reload();
  EXPECT_EQ(s.gameIdKey(), "first folder");
  fs::create_directory(folder_ + "/other");
  AtomicFile::Write(folder_ + "/other/settings.json", R"({"gameIdKey":"second folder"})");
  SetDataFolder(folder_ + "/other/");
  EXPECT_EQ(DataFolderPath(), folder_ + "/other");
  // No Reload comes before this: changing the data folder must by itself make the next read load
  // the settings from there.
  EXPECT_EQ(s.gameIdKey(), "second folder");
}

}  // namespace
}  // namespace cg

namespace cg {
namespace {

TEST(DataFolderTest, DefaultsFollowTheXdgRulesAndTheOverrideWins) {
  const char* home = std::getenv("HOME");
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Copied because a later setenv may invalidate the pointers from getenv; afterwards home and xdg
  // serve only to tell whether the variable was set.
  const std::string savedHome = home ? home : "";
  const std::string savedXdg = xdg ? xdg : "";
  SetDataFolder("");

  ::setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(DataFolderPath(), "/data/home/capitalguard");
  ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as the rules say
  ::setenv("HOME", "/users/ann", 1);
  EXPECT_EQ(DataFolderPath(), "/users/ann/.local/share/capitalguard");
  // The override wins although both variables are still set, and both trailing slashes are
  // removed.
  SetDataFolder("/games/D//");
  EXPECT_EQ(DataFolderPath(), "/games/D");

  SetDataFolder("");
  if (home) ::setenv("HOME", savedHome.c_str(), 1);
  if (xdg) {
    ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

TEST(DataFolderTest, IsCreatedOnDemand) {
  std::string templ = (fs::temp_directory_path() / "cg-folder-XXXXXX").string();
  ASSERT_NE(::mkdtemp(templ.data()), nullptr);
  SetDataFolder(templ + "/a/b");
  EXPECT_FALSE(fs::exists(templ + "/a/b"));
  // DataFolder() creates the missing folders, here a and b, while SetDataFolder only records the
  // path.
  EXPECT_EQ(DataFolder(), templ + "/a/b");
  EXPECT_TRUE(fs::is_directory(templ + "/a/b"));
  SetDataFolder("");
  fs::remove_all(templ);
}

}  // namespace
}  // namespace cg
