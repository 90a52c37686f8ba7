// SaveLoadData.h -- the save manager: the one reader and writer of gameData.xml, with the
// last tree kept in memory and the carry-over of players from the older playerData.xml.
//
// Lives on "GameSetttings/GameSaveLoad". Callers obtain the tree with LoadGameData(), change
// their fields and hand the same tree to SaveGameData().
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "persistence/GameData.h"
#include "persistence/SaveLoadData_1_3.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/io/Settings.h"

namespace cg {

class SaveLoadData : public Behaviour {
  CG_COMPONENT(SaveLoadData)
 public:
  float scriptVersion = 2.1f;  // the content version this build writes
  std::string filePath;        // the data folder followed by "/gameData.xml"; set at start-up
  bool encryptData = true;
  std::string encryptionKey = Settings::Get().saveKey();  // 32 characters
  bool gameDataNotChanged = false;  // true: loads hand out gameDataInRam without reading
  std::shared_ptr<GameData> gameDataInRam;
  Ref<SaveLoadData_1_3> saveLoadData_1_3;

  // Start-up: reads the file and migrates when its version is not scriptVersion. It also runs
  // on the first load or save if someone calls before this behaviour has started.
  void Start() override;

  // The current tree, with every nested record present. Throws std::system_error when the
  // file exists but cannot be read.
  std::shared_ptr<GameData> LoadGameData();
  // Writes the tree atomically and keeps it. Throws (std::system_error, or std::runtime_error
  // when the data cannot be enciphered) and leaves the old file intact when the save fails.
  void SaveGameData(const std::shared_ptr<GameData>& gameData);

  std::shared_ptr<PlayerData> ConvertFrom_1_3_PlayerData(const PlayerData_1_3& oldPlayerData);
  void DeleteOldPlayerDataFile();

  // What a save file's text holds: the tree, or null after logging why it is unusable
  // ("gameData.xml file error." or "Corrupted data in gameData.xml file.").
  static std::shared_ptr<GameData> ParseSaveText(std::string_view text, bool encrypted,
                                                 std::string_view key);

 private:
  enum class FileState { Missing, Read, Unreadable };
  void StartUp();
  // Removes the temporary files of saves cut short, before the first load reads the folder.
  void RemoveUnfinishedSaves();
  // Moves a current file that migration would overwrite to a new name beside it.
  void KeepAside(const std::string& path, const std::string& reason);

  bool startedUp_ = false;
  FileState lastFile_ = FileState::Missing;
};

}  // namespace cg
