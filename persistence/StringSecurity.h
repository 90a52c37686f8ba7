// StringSecurity.h -- the game's ciphers: AES data strings, the Game ID number cipher and the
// alphabet shift cipher under it. All operations are static and keep no state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace cg {

class StringSecurity : public Behaviour {
  CG_COMPONENT(StringSecurity)
 public:
  // The shift alphabet: the digits and Latin letters except "l", in a fixed order of our own.
  // Never change it: every Game ID a player has been shown is read back through it.
  static constexpr std::string_view EncryptionCharacters =
      "cJTsbOvqCQrtFSzkeuf30g9dB85onNpIiDEywVWKjM2m1XhGUa7R6PLY4ZxAH";

  // AES-128-CBC/PKCS#7 of the UTF-8 text under the first and second 16 characters of a
  // 32-character key (key and IV), as Base64. Empty on failure, with the failure logged.
  static std::string EncryptDataString(std::string_view dataString, std::string_view keyString);
  // The reverse; empty on failure (bad key, bad Base64, partial block, bad padding).
  static std::string DecryptEncryptedDataString(std::string_view encryptedData,
                                                std::string_view keyString);

  // Player ID to Game ID: the digit sum, its length and the ID plus the sum, shifted twice.
  static std::string NumberEncrypt(double number, std::string_view encryptionKey);
  // Game ID to player ID; -1 (and an error line) when the text is not a valid Game ID.
  static double NumberDecrypt(std::string_view encryptedText, std::string_view encryptionKey);

  // Building blocks, open for tests and tools.
  // Key lengths count UTF-16 code units, as texts are measured throughout the game.
  static bool ValidateKey(std::string_view keyString);
  // Shift by the key's length through EncryptionCharacters; other characters pass through.
  static std::string EncryptText(std::string_view text, std::string_view encryptionKey);
  static std::string DecryptText(std::string_view encryptedText, std::string_view decryptionKey);
  // Sum of the decimal digits of the number's text (whole numbers without point or exponent).
  static std::int32_t SumOfDigits(double number);
  // That decimal text.
  static std::string DecimalText(double number);
  // Length in UTF-16 code units of UTF-8 text (an invalid byte counts as one).
  static std::size_t Utf16Length(std::string_view utf8);
};

}  // namespace cg
