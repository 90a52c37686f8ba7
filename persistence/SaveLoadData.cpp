// SaveLoadData.cpp -- load with cache, atomic save, start-up migration that keeps unreadable
// files aside instead of overwriting them.
#include "persistence/SaveLoadData.h"

#include <cstdint>
#include <ctime>
#include <exception>
#include <stdexcept>

#include "persistence/EncryptedGameData.h"
#include "persistence/GameDataJson.h"
#include "persistence/GameDataTree.h"
#include "persistence/GameDataXml.h"
#include "persistence/StringSecurity.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFolder.h"

namespace cg {

// A 1.3 save kept no settings: a migrated player starts at "Medium" graphics and 30 frames per
// second, what 1.3 ran at.
constexpr std::int32_t kMigratedGraphicLevel = 1;
constexpr std::int32_t kMigratedMaxFps = 1;

// encryptionKey is left out on purpose: a dump of this behaviour must never print a key.
CG_REFLECT(SaveLoadData, CG_FIELD(scriptVersion), CG_FIELD(filePath), CG_FIELD(encryptData),
           CG_FIELD(gameDataNotChanged), CG_FIELD(gameDataInRam), CG_FIELD(saveLoadData_1_3))

namespace {

// "20261223-094713-123", UTC, from the game's wall clock.
std::string TimeStamp() {
  std::int64_t ms = WallClock().NowUtcMs();
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d-%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
  return buf;
}

// "folder/gameData.xml" + "unreadable" -> "folder/gameData.unreadable-<stamp>.xml", made
// unique if such a file exists already.
std::string AsidePath(const std::string& path, const std::string& reason) {
  std::string stem = path;
  std::string ext;
  auto slash = path.find_last_of('/');
  auto dot = path.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    stem = path.substr(0, dot);
    ext = path.substr(dot);
  }
  std::string base = stem + "." + reason + "-" + TimeStamp();
  std::string candidate = base + ext;
  for (int i = 2; AtomicFile::Exists(candidate); ++i)
    candidate = base + "-" + std::to_string(i) + ext;
  return candidate;
}

}  // namespace

void SaveLoadData::Start() {
  StartUp();
}

void SaveLoadData::StartUp() {
  if (startedUp_) return;
  startedUp_ = true;

  if (!saveLoadData_1_3 && attached()) {
    saveLoadData_1_3 = GetComponent<SaveLoadData_1_3>();
    if (!saveLoadData_1_3) saveLoadData_1_3 = &gameObject().AddComponent<SaveLoadData_1_3>();
  }
  if (filePath.empty()) filePath = DataFolder() + "/gameData.xml";
  RemoveUnfinishedSaves();

  try {
    gameDataInRam = LoadGameData();
  } catch (const std::exception& e) {
    // A save the system cannot read (no permission, a failing disk) is handled like a damaged
    // one: kept aside by the migration below, never overwritten, and the player starts afresh.
    Log::Warning("The save file " + filePath + " could not be read (" + e.what() +
                 "); it is treated as damaged.");
    lastFile_ = FileState::Unreadable;
    gameDataNotChanged = false;
    gameDataInRam = GameDataTree::NewEmpty();
  }
  if (gameDataInRam->fileVersion != scriptVersion) {
    try {
      if (lastFile_ == FileState::Unreadable) KeepAside(filePath, "unreadable");
      if (lastFile_ == FileState::Read)
        KeepAside(filePath, "version-" + GameDataXml::NumberText(gameDataInRam->fileVersion));

      PlayerData_1_3 old;
      bool oldUnreadable = false;
      if (saveLoadData_1_3) {
        old = saveLoadData_1_3->LoadPlayerData();
        oldUnreadable = saveLoadData_1_3->lastFileUnreadable();
      }
      gameDataInRam->playerData = ConvertFrom_1_3_PlayerData(old);
      gameDataInRam->fileVersion = scriptVersion;
      auto settings = std::make_shared<SettingsData>();
      settings->GraphicLevel = kMigratedGraphicLevel;
      settings->MaxFps = kMigratedMaxFps;
      settings->FpsOn = false;
      gameDataInRam->settingsData = settings;
      SaveGameData(gameDataInRam);
      // An older file that could not be read is kept, not deleted: it may still be rescued.
      if (oldUnreadable) KeepAside(saveLoadData_1_3->filePath, "unreadable");
      DeleteOldPlayerDataFile();
    } catch (const std::exception& e) {
      Log::Error(std::string("Save file migration failed: ") + e.what());
    }
  }
  Log::Info("Save file path: " + filePath);
}

void SaveLoadData::RemoveUnfinishedSaves() {
  // A save cut short by a kill leaves its temporary file; the system kills a phone game as a
  // matter of course, so without this the data folder would only grow.
  try {
    const int removed = AtomicFile::RemoveLeftovers(filePath);
    if (removed > 0)
      Log::Info("Removed " + std::to_string(removed) + " unfinished save file" +
                (removed == 1 ? "" : "s") + " beside " + filePath);
  } catch (const std::exception& e) {
    Log::Warning(std::string("Unfinished save files could not be removed: ") + e.what());
  }
}

void SaveLoadData::KeepAside(const std::string& path, const std::string& reason) {
  std::string aside = AsidePath(path, reason);
  AtomicFile::Rename(path, aside);
  std::string name = path.substr(path.find_last_of('/') + 1);
  Log::Warning("The " + reason + " " + name + " file was kept as " + aside);
}

std::shared_ptr<GameData> SaveLoadData::ParseSaveText(std::string_view text, bool encrypted,
                                                      std::string_view key) {
  std::shared_ptr<GameData> data;
  if (!encrypted) {
    data = GameDataXml::ReadPlain(text);
    if (!data) Log::Warning("gameData.xml file error.");
    return data;
  }
  std::optional<EncryptedGameData> wrapper = GameDataXml::ReadEncrypted(text);
  if (!wrapper) {
    Log::Warning("gameData.xml file error.");
    return nullptr;
  }
  std::string json = StringSecurity::DecryptEncryptedDataString(wrapper->encryptedData, key);
  // Deciphered text that is not a tree of the expected shape counts as corrupted data too.
  if (!json.empty()) data = GameDataJson::FromJson(json);
  if (!data) Log::Warning("Corrupted data in gameData.xml file.");
  return data;
}

std::shared_ptr<GameData> SaveLoadData::LoadGameData() {
  StartUp();
  if (gameDataNotChanged && gameDataInRam) return gameDataInRam;
  if (!AtomicFile::Exists(filePath)) {
    Log::Warning("No gameData.xml file found.");
    lastFile_ = FileState::Missing;
    return GameDataTree::NewEmpty();
  }
  std::shared_ptr<GameData> data =
      ParseSaveText(AtomicFile::Read(filePath), encryptData, encryptionKey);
  if (!data) {
    lastFile_ = FileState::Unreadable;
    return GameDataTree::NewEmpty();
  }
  lastFile_ = FileState::Read;
  GameDataTree::Complete(*data);
  if (encryptData) gameDataNotChanged = true;
  return data;
}

void SaveLoadData::SaveGameData(const std::shared_ptr<GameData>& gameData) {
  if (!gameData) {
    Log::Error("SaveGameData called without data; nothing was saved.");
    return;
  }
  StartUp();
  // Kept trees always have every record, also when a caller built one with parts missing.
  GameDataTree::Complete(*gameData);
  gameDataInRam = gameData;
  gameDataNotChanged = false;
  if (filePath.empty()) filePath = DataFolder() + "/gameData.xml";

  std::string text;
  if (encryptData) {
    EncryptedGameData wrapper;
    wrapper.encryptedData =
        StringSecurity::EncryptDataString(GameDataJson::ToJson(*gameData), encryptionKey);
    if (wrapper.encryptedData.empty())
      throw std::runtime_error("The save data could not be enciphered; " + filePath + " was kept.");
    text = GameDataXml::WriteEncrypted(wrapper);
  } else {
    text = GameDataXml::WritePlain(*gameData);
  }
  AtomicFile::Write(filePath, text);
}

std::shared_ptr<PlayerData> SaveLoadData::ConvertFrom_1_3_PlayerData(
    const PlayerData_1_3& oldPlayerData) {
  auto p = std::make_shared<PlayerData>();
  p->BestLockLevelScore = oldPlayerData.BestLockLevelScore;
  p->StartLockLevelScore = oldPlayerData.StartLockLevelScore;
  p->ID = oldPlayerData.ID;
  p->UserName = oldPlayerData.UserName;
  p->shopAndMoney = GameDataTree::NewEmptyShopAndMoney();
  return p;
}

void SaveLoadData::DeleteOldPlayerDataFile() {
  const std::string path = DataFolder() + "/playerData.xml";
  if (AtomicFile::Exists(path)) {
    AtomicFile::Delete(path);
    Log::Info("Old player data playerData.xml file deleted.");
  }
}

}  // namespace cg
