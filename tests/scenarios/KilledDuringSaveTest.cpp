// KilledDuringSaveTest.cpp -- the game program killed with SIGKILL at odd moments of battles that
// save at every kill, as a phone's system kills a game: after one normal start the save reads
// back whole and no temporary file of a cut-short save is left in the data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "persistence/SaveLoadData.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/Settings.h"
#include "platform/io/TempFolder.h"

extern char** environ;

namespace cg_scenario {
namespace {

namespace fs = std::filesystem;

pid_t SpawnGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

std::vector<std::string> TemporaryFiles(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("gameData.xml.tmp-", 0) == 0) out.push_back(name);
  }
  return out;
}

TEST(KilledDuringSave, OneNormalStartLeavesAWholeSaveAndNoTemporaryFile) {
#ifndef CG_GAME_PROGRAM
  GTEST_SKIP() << "built without the game program";
#else
  const cg::TempFolder folder("cg-killed");
  const std::string program = CG_GAME_PROGRAM;
  // Kill times spread over the start-up and the first minutes of battle, where the bot's kills
  // save the money; a fixed list, so a failure repeats.
  const int killAfterMs[] = {120, 260, 410, 530, 640, 770, 880, 990, 1130, 1270};
  int seed = 1;
  for (int ms : killAfterMs) {
    const pid_t pid = SpawnGame({program, "--headless", "--quiet", "--scene", "MainScene",
                                 "--seconds", "900", "--seed", std::to_string(seed++), "--bot",
                                 "--bot-battle", "1000", "--data-dir", folder.string()});
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  }
  std::cout << "temporary files left by the kills: " << TemporaryFiles(folder.path()).size()
            << "\n";
  // Whether a kill landed inside a save is up to the machine's timing; one cut short for sure.
  cg::AtomicFile::Write((folder.path() / "gameData.xml.tmp-Kil1ed").string(), "half a save");

  const pid_t pid = SpawnGame(
      {program, "--headless", "--quiet", "--frames", "30", "--data-dir", folder.string()});
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  EXPECT_TRUE(TemporaryFiles(folder.path()).empty());
  const std::string save = cg::AtomicFile::Read((folder.path() / "gameData.xml").string());
  EXPECT_NE(cg::SaveLoadData::ParseSaveText(save, true, cg::Settings::kDefaultSaveKey), nullptr);
#endif
}

}  // namespace
}  // namespace cg_scenario
