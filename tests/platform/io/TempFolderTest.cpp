// TempFolderTest.cpp -- a temporary folder is the process's own and leaves nothing behind.
#include "platform/io/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/io/AtomicFile.h"
#include "platform/io/DataFolder.h"

namespace cg {
namespace {

namespace fs = std::filesystem;

// Makes two temporary folders from the same name argument, fills them and destroys them one at a
// time, checking the disk and the data folder path after each step. The optionals let each folder
// end at a chosen line, and both paths are copied out first because they are needed once the
// folders are gone.
TEST(TempFolderTest, EachIsNewAndGoesWithItsFilesAndTheDataFolderComesBack) {
  const std::string defaultFolder = DataFolderPath();
  std::optional<TempFolder> plain(std::in_place, "cg-temp-test");
  std::optional<TempFolder> data(std::in_place, "cg-temp-test", TempFolder::Use::AsDataFolder);
  const fs::path plainPath = plain->path(), dataPath = data->path();
  EXPECT_NE(plainPath, dataPath);
  EXPECT_EQ(plainPath.parent_path(), fs::temp_directory_path());
  EXPECT_TRUE(fs::is_directory(plainPath));
  EXPECT_EQ(fs::status(plainPath).permissions(), fs::perms::owner_all);
  EXPECT_EQ(DataFolderPath(), dataPath.string());
  // The nested file means that removing plain must go down the tree, as a directory with contents
  // cannot be removed by itself.
  fs::create_directories(plainPath / "inner");
  AtomicFile::Write((plainPath / "inner/file.txt").string(), "kept?");
  AtomicFile::Write(DataFolder() + "/gameData.xml", "kept?");

  plain.reset();
  EXPECT_FALSE(fs::exists(plainPath));
  EXPECT_EQ(DataFolderPath(), dataPath.string());  // a plain folder leaves the data folder be
  data.reset();
  EXPECT_FALSE(fs::exists(dataPath));
  EXPECT_EQ(DataFolderPath(), defaultFolder);
}

}  // namespace
}  // namespace cg
