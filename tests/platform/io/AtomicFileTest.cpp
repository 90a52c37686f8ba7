// AtomicFileTest.cpp -- whole-file writes that never leave a damaged or empty file behind.
#include "platform/io/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace cg {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder and a save path in it that does not exist yet, then
// drives AtomicFile through successful, interrupted and refused writes. Injected faults are set
// through static state that outlives a test, so it is put back to None before the next one.
// Besides the content, the tests count the entries in the folder, which shows whether a write left
// its temporary file behind.
class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "cg-atomic-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer.
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    folder_ = templ;
    path_ = folder_ + "/save.xml";
  }
  void TearDown() override {
    AtomicFile::SetFaultForTesting(AtomicFile::Fault::None);
    fs::remove_all(folder_);
  }
  std::size_t FilesInFolder() const {
    // Counts folders as well as files; the default-constructed iterator marks the end.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {}));
  }

  std::string folder_;
  std::string path_;
};

TEST_F(AtomicFileTest, WritesReplacesAndLeavesNoTemporaryFile) {
  EXPECT_FALSE(AtomicFile::Exists(path_));
  AtomicFile::Write(path_, "first");
  // The explicit length 15 (6 + 1 + 8) keeps the nul; a plain literal would stop after "second".
  AtomicFile::Write(path_, std::string("second\0with nul", 15));
  EXPECT_TRUE(AtomicFile::Exists(path_));
  EXPECT_EQ(AtomicFile::Read(path_), std::string("second\0with nul", 15));
  EXPECT_EQ(FilesInFolder(), 1u);

  AtomicFile::Write(path_, "");
  EXPECT_EQ(AtomicFile::Read(path_), "");

  EXPECT_TRUE(AtomicFile::Delete(path_));
  EXPECT_FALSE(AtomicFile::Delete(path_));
  EXPECT_FALSE(AtomicFile::Exists(path_));
  EXPECT_FALSE(AtomicFile::Exists(folder_));  // a folder is not a file
}

TEST_F(AtomicFileTest, InterruptedBeforeRenameLeavesTheOldFileIntact) {
  AtomicFile::Write(path_, "old content");
  AtomicFile::SetFaultForTesting(AtomicFile::Fault::StopBeforeRename);
  EXPECT_ANY_THROW(AtomicFile::Write(path_, "new content that never lands"));
  AtomicFile::SetFaultForTesting(AtomicFile::Fault::None);

  EXPECT_EQ(AtomicFile::Read(path_), "old content");
  // The "crash" left its complete temporary file, which nobody reads as the save.
  EXPECT_EQ(FilesInFolder(), 2u);

  AtomicFile::Write(path_, "after restart");
  EXPECT_EQ(AtomicFile::Read(path_), "after restart");
}

TEST_F(AtomicFileTest, FailedWriteReachesTheCallerAndKeepsTheOldFile) {
  AtomicFile::Write(path_, "old content");
  AtomicFile::SetFaultForTesting(AtomicFile::Fault::FailWrite);
  try {
    AtomicFile::Write(path_, "a long new content for the full disk");
    FAIL() << "no exception";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code(), std::errc::no_space_on_device);
  }
  AtomicFile::SetFaultForTesting(AtomicFile::Fault::None);
  EXPECT_EQ(AtomicFile::Read(path_), "old content");
  // Unlike the stop before the rename, a failed write removes its temporary file, so only the old
  // save is counted.
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(AtomicFileTest, OperatingSystemFailuresThrow) {
  EXPECT_THROW(AtomicFile::Write(folder_ + "/missing/save.xml", "x"), std::system_error);
  EXPECT_THROW(AtomicFile::Read(path_), std::system_error);
  // A folder in the way of the rename: the write fails, nothing is left behind.
  fs::create_directory(path_);
  EXPECT_THROW(AtomicFile::Write(path_, "x"), std::system_error);
  // The one entry is the folder made above.
  EXPECT_EQ(FilesInFolder(), 1u);
}

}  // namespace
}  // namespace cg
