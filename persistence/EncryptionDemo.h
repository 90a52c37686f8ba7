// EncryptionDemo.h -- a shift cipher over all 62 digits and letters, and the shuffler that
// makes new alphabets. A tool for developers; the game itself never calls it.
#pragma once

#include <string>
#include <string_view>

namespace cg {

class EncryptionDemo {
 public:
  static constexpr std::string_view EncryptionCharacters =
      "Y9tJ3lcqbdRIy6hSXjUZLPGnEw2m4v1eBF0WkrQNDgiaOKofzupsH8CV7AMxT5";

  static std::string Encrypt(std::string_view text, std::string_view encryptionKey);
  static std::string Decrypt(std::string_view encryptedText, std::string_view decryptionKey);
  // Fisher-Yates over the engine's random generator.
  static std::string ShuffleString(std::string_view input);
};

}  // namespace cg
