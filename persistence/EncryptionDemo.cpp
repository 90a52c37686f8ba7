// EncryptionDemo.cpp -- the 62-character shift cipher and the alphabet shuffler.
#include "persistence/EncryptionDemo.h"

#include <utility>

#include "persistence/StringSecurity.h"
#include "platform/core/Random.h"

namespace cg {

namespace {
constexpr std::size_t kSize = EncryptionDemo::EncryptionCharacters.size();
// Both ciphers wrap at the alphabet's length, so adding or losing a character there stops the
// build.
static_assert(kSize == 62);

// Both directions add a step modulo 62, so no index goes below zero: a key length of 67 gives k =
// 5, forward adds 5 and backward adds 57. Bytes outside the alphabet, such as spaces, pass through
// unchanged.
std::string ShiftInDemoAlphabet(std::string_view text, std::size_t keyLength, bool forward) {
  const std::size_t k = keyLength % kSize;
  const std::size_t step = forward ? k : (kSize - k) % kSize;
  std::string out(text);
  for (char& c : out) {
    auto i = EncryptionDemo::EncryptionCharacters.find(c);
    if (i != std::string_view::npos) c = EncryptionDemo::EncryptionCharacters[(i + step) % kSize];
  }
  return out;
}
}  // namespace

// The key's length in UTF-16 units is what counts, not its characters.
std::string EncryptionDemo::Encrypt(std::string_view text, std::string_view encryptionKey) {
  return ShiftInDemoAlphabet(text, StringSecurity::Utf16Length(encryptionKey), true);
}

std::string EncryptionDemo::Decrypt(std::string_view encryptedText,
                                    std::string_view decryptionKey) {
  return ShiftInDemoAlphabet(encryptedText, StringSecurity::Utf16Length(decryptionKey), false);
}

std::string EncryptionDemo::ShuffleString(std::string_view input) {
  std::string s(input);
  // The test runs before the decrement, so i goes from size - 1 down to 1, and texts of zero or
  // one byte skip the loop.
  for (std::size_t i = s.size(); i-- > 1;) {
    int j = Random::Range(0, static_cast<int>(i) + 1);
    std::swap(s[i], s[static_cast<std::size_t>(j)]);
  }
  return s;
}

}  // namespace cg
