// Crypto.h -- AES-128-CBC with PKCS#7 padding and standard Base64, through OpenSSL EVP.
#pragma once

#include <string>
#include <string_view>

namespace cg {

// The bytes of a successful operation, or a readable reason in `error` (empty on success).
struct CryptoResult {
  std::string data;
  std::string error;
  bool ok() const { return error.empty(); }
};

class Crypto {
 public:
  static constexpr std::size_t kAesKeySize = 16;
  static constexpr std::size_t kAesBlockSize = 16;

  // Standard alphabet, "=" padding, no line breaks.
  static std::string Base64Encode(std::string_view bytes);
  // Strict: ASCII white space is skipped, anything else outside the alphabet, a length that is
  // not a multiple of 4 or misplaced "=" fails.
  static CryptoResult Base64Decode(std::string_view text);

  // `key` and `iv` must be 16 bytes each.
  static CryptoResult Aes128CbcEncrypt(std::string_view plain, std::string_view key,
                                       std::string_view iv);
  // Fails on a length that is not a whole number of blocks and on bad padding.
  static CryptoResult Aes128CbcDecrypt(std::string_view cipher, std::string_view key,
                                       std::string_view iv);
};

}  // namespace cg
