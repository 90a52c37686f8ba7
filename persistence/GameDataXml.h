// GameDataXml.h -- the XML forms of gameData.xml: the enciphered wrapper and the plain tree.
//
// Both start with <?xml version="1.0" encoding="utf-8"?>, carry no byte-order mark, and are
// read by element names only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/EncryptedGameData.h"
#include "persistence/GameData.h"

namespace cg {

class GameDataXml {
 public:
  // <EncryptedGameData> with <encryptedData> on its own line, indented by two spaces.
  static std::string WriteEncrypted(const EncryptedGameData& wrapper);
  // Empty when the text is not XML or its root is not EncryptedGameData. A missing
  // encryptedData element reads as the empty text.
  static std::optional<EncryptedGameData> ReadEncrypted(std::string_view text);

  // <GameData> with one element per field; an empty text is left out.
  static std::string WritePlain(const GameData& data);
  // Null when the text is not XML, its root is not GameData or a value is not a number or
  // flag. Elements match by name in any order; every nested record is present.
  static std::shared_ptr<GameData> ReadPlain(std::string_view text);

  // Invariant form, shortest text that reads back to the same value.
  static std::string NumberText(double value);
  static std::string NumberText(float value);
};

}  // namespace cg
