// GameProgram.h -- runs the game program as a player starts it, for the tests that check what it
// writes: its exit status and what it printed on stderr; and the check that a replay's report
// is the recorded run's, byte for byte, with "replayOf" after the existing keys.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace cg_test {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct GameRun {
  int status = -1;
  std::string errors;  // stderr
};

// `args` are shell words after the program; `env` is put before it ("VAR=value ...").
inline GameRun RunGameProgram(const std::string& program, const std::string& args,
                              const std::filesystem::path& errorsFile,
                              const std::string& env = "") {
  const std::string cmd =
      env + " '" + program + "' " + args + " 2>'" + errorsFile.string() + "' >/dev/null";
  GameRun run;
  const int raw = std::system(cmd.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.errors = ReadWholeFile(errorsFile);
  return run;
}

// The recorded run's report with `"replayOf": "<name>"` added as its last key.
inline std::string ReportOfReplay(const std::string& recorded, const std::string& name) {
  // A report ends with its last array's "]", a line break, "}" and a line break.
  EXPECT_GT(recorded.size(), 3u);
  if (recorded.size() < 3) return "";
  return recorded.substr(0, recorded.size() - 3) + ",\n  \"replayOf\": \"" + name + "\"\n}\n";
}

}  // namespace cg_test
