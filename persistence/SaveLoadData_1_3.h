// SaveLoadData_1_3.h -- reader of the older save file playerData.xml, used once to carry an
// old player over to the current format.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/EncryptedPlayerData_1_3.h"
#include "persistence/PlayerData_1_3.h"
#include "platform/core/Behaviour.h"
#include "platform/io/Settings.h"

namespace cg {

class SaveLoadData_1_3 : public Behaviour {
  CG_COMPONENT(SaveLoadData_1_3)
 public:
  std::string filePath;  // the data folder followed by "/playerData.xml"
  bool encryptData = true;
  std::string encryptionKey = Settings::Get().saveKey();
  std::shared_ptr<PlayerData_1_3> playerData;  // not used by this build

  // The path is set at creation as well as at Start, so the save manager's start-up can read
  // the older file whichever of the two starts first.
  void Awake() override;
  void Start() override;

  // The older player, or a record made from nothing (with a warning) when there is no file or
  // it cannot be read. Failures of the operating system reach the caller.
  PlayerData_1_3 LoadPlayerData();
  // The last LoadPlayerData found a file but could not read it.
  bool lastFileUnreadable() const { return lastFileUnreadable_; }

  // The inner XML of the first element named encryptedData; empty when the text is not XML
  // or has no such element.
  static std::optional<EncryptedPlayerData_1_3> ParseEncryptedXML(std::string_view xmlString);
  // The first fileVersion, BestLockLevelScore, StartLockLevelScore, ID and UserName elements
  // anywhere in the document; empty when the text is not XML or a number is missing or bad.
  static std::optional<PlayerData_1_3> ParseXML(std::string_view xmlString);

 private:
  void SetPath();
  bool lastFileUnreadable_ = false;
};

}  // namespace cg
