// ReadmeExampleTest.cpp -- the README's first example, run as it is written there; a second test
// holds the README's text to this file, so the two cannot drift apart.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace {

class MyBehaviour : public cg::Behaviour {
  CG_COMPONENT(MyBehaviour)
 public:
  bool awake = false;
  bool started = false;
  int updates = 0;
  void Awake() override { awake = true; }
  void Start() override { started = true; }
  void Update() override { ++updates; }
};
CG_REFLECT(MyBehaviour, CG_FIELD(awake), CG_FIELD(started), CG_FIELD(updates))

TEST(ReadmeExample, RunsAsWritten) {
  // clang-format off
  // [README example]
cg::World world;
cg::Scene& scene = world.CreateActiveScene("Hello");
auto& host = scene.CreateObject("Host").AddComponent<MyBehaviour>();  // Awake now
world.Step(0.02);                                                     // Start, Update, routines, ...
  // [README example end]
  // clang-format on
  EXPECT_TRUE(host.awake);
  EXPECT_TRUE(host.started);
  EXPECT_EQ(host.updates, 1);
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ReadmeExample, TheReadmeShowsThisTestsCode) {
  const std::string readme = Slurp(std::string(CG_SOURCE_DIR) + "/README.md");
  const std::string self =
      Slurp(std::string(CG_SOURCE_DIR) + "/tests/platform/core/ReadmeExampleTest.cpp");
  const auto heading = readme.find("## A first example");
  ASSERT_NE(heading, std::string::npos);
  const auto begin = readme.find("```cpp\n", heading);
  const auto end = readme.find("```", begin + 7);
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  const std::string shown = readme.substr(begin + 7, end - begin - 7);
  const std::string open = "// [README example]\n";
  const auto from = self.find(open);
  const auto to = self.find("  // [README example end]");
  ASSERT_NE(from, std::string::npos);
  EXPECT_EQ(self.substr(from + open.size(), to - from - open.size()), shown);
}

}  // namespace
