// DeviceTest.cpp -- clipboard backends, the device name and the app version.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "platform/io/Clipboard.h"
#include "platform/io/DeviceInfo.h"

namespace cg {
namespace {

class RecordingClipboard : public ClipboardBackend {
 public:
  std::vector<std::string> sets;
  std::string content = "from the system";
  void SetText(const std::string& text) override {
    sets.push_back(text);
    content = text;
  }
  std::string GetText() override { return content; }
};

TEST(ClipboardTest, InMemoryByDefaultAndThroughAnInstalledBackend) {
  Clipboard::SetText("Game ID: 12345");
  EXPECT_EQ(Clipboard::GetText(), "Game ID: 12345");

  RecordingClipboard system;
  Clipboard::SetBackend(&system);
  EXPECT_EQ(Clipboard::GetText(), "from the system");
  Clipboard::SetText("Ключ 42");  // UTF-8 passes through untouched
  EXPECT_EQ(system.sets, std::vector<std::string>{"Ключ 42"});
  EXPECT_EQ(Clipboard::GetText(), "Ключ 42");

  // Removing the backend returns to the memory clipboard, which kept its own text.
  Clipboard::SetBackend(nullptr);
  EXPECT_EQ(Clipboard::GetText(), "Game ID: 12345");
  Clipboard::SetText("");
  EXPECT_EQ(Clipboard::GetText(), "");
}

TEST(DeviceInfoTest, NameIsTheHostNameAndVersionComesFromTheBuild) {
  std::array<char, 256> host{};
  ASSERT_EQ(gethostname(host.data(), host.size() - 1), 0);
  std::string expected = host[0] ? std::string(host.data()) : "unknown";
  EXPECT_EQ(DeviceName(), expected);

  // The server picks its news by this text, so it must stay a plain dotted version.
  EXPECT_THAT(AppVersion(), ::testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
}

}  // namespace
}  // namespace cg
