// Crypto.cpp -- thin, checked wrappers over OpenSSL's EVP cipher and Base64 block functions.
#include "platform/io/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace cg {

namespace {

// Runs AES-128-CBC and Base64 conversions through OpenSSL and reports failures as a CryptoResult
// with a readable reason. Both cipher directions share RunCipher, which checks the sizes first and
// then takes one context through init, update and final, in that order. Base64Decode removes white
// space and checks each character itself before OpenSSL sees the text. OpenSSL's error queue
// outlives a call, so the cipher's failure paths empty it to keep old entries out of later
// reports.
constexpr const char* kBadBase64 = "The input is not a valid Base-64 string.";
constexpr const char* kBadKey = "Specified key is not a valid size for this algorithm.";
constexpr const char* kBadIv =
    "Specified initialization vector (IV) does not match the block size for this algorithm.";
constexpr const char* kPartialBlock = "The input data is not a complete block.";
constexpr const char* kBadPadding = "Padding is invalid and cannot be removed.";

bool IsBase64Char(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

bool IsSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reports the oldest queued error and discards the rest; code 0 means the queue was empty, and the
// fallback text is used.
std::string OpenSslError(const char* fallback) {
  unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return fallback;
  char buf[256];
  ERR_error_string_n(code, buf, sizeof buf);
  return buf;
}

struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// `why` must not be empty, since ok() takes an empty error for success.
CryptoResult Failure(std::string why) {
  return CryptoResult{{}, std::move(why)};
}

CryptoResult RunCipher(bool encrypt, std::string_view in, std::string_view key,
                       std::string_view iv) {
  if (key.size() != Crypto::kAesKeySize) return Failure(kBadKey);
  if (iv.size() != Crypto::kAesBlockSize) return Failure(kBadIv);
  // OpenSSL counts lengths in int and padding can add a whole block, so the input must stay one
  // block below INT_MAX for n1 + n2 to fit.
  if (in.size() > static_cast<std::size_t>(INT_MAX) - Crypto::kAesBlockSize)
    return Failure("The input is too long.");
  if (!encrypt && in.size() % Crypto::kAesBlockSize != 0) return Failure(kPartialBlock);
  // Zero passes the multiple-of-16 test above, yet PKCS#7 turns even an empty plain text into one
  // full block, so no valid cipher text is empty.
  if (!encrypt && in.empty()) return Failure(kPartialBlock);

  CtxPtr ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return Failure(OpenSslError("Cannot create a cipher context."));
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1)
    return Failure(OpenSslError("Cannot start the cipher."));

  // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes get room for 36 and fill
  // 32, while 16 bytes fill all 32.
  std::string out(in.size() + Crypto::kAesBlockSize, '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  int n1 = 0;
  int n2 = 0;
  if (EVP_CipherUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(in.data()),
                       static_cast<int>(in.size())) != 1)
    return Failure(OpenSslError("The cipher failed."));
  // Writes the last block behind the n1 bytes already produced. When decrypting, it also checks
  // and strips the padding, so a wrong key usually shows up here.
  if (EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1) {
    ERR_clear_error();
    return Failure(encrypt ? "The cipher failed." : kBadPadding);
  }
  out.resize(static_cast<std::size_t>(n1 + n2));
  return CryptoResult{std::move(out), {}};
}

}  // namespace

std::string Crypto::Base64Encode(std::string_view bytes) {
  std::string out;
  if (bytes.empty()) return out;
  // EVP_EncodeBlock takes an int length; encode in slices that are whole groups of 3 bytes.
  constexpr std::size_t kSlice = 3 * 1024 * 1024;
  // Each started group of 3 bytes becomes 4 characters: 10 bytes give (10 + 2) / 3 * 4 = 16.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t pos = 0; pos < bytes.size(); pos += kSlice) {
    std::size_t n = std::min(kSlice, bytes.size() - pos);
    std::size_t start = out.size();
    // The extra byte holds the terminating zero EVP_EncodeBlock writes; the resize after the call
    // cuts it off, so the slices join without a gap.
    out.resize(start + (n + 2) / 3 * 4 + 1);
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + start),
                                  reinterpret_cast<const unsigned char*>(bytes.data() + pos),
                                  static_cast<int>(n));
    out.resize(start + static_cast<std::size_t>(written));
  }
  return out;
}

CryptoResult Crypto::Base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (unsigned char c : text) {
    if (IsSpace(c)) continue;
    clean.push_back(static_cast<char>(c));
  }
  if (clean.size() % 4 != 0) return Failure(kBadBase64);
  // Empty or all-blank text decodes to an empty success. Returning here also keeps the back() and
  // size() - 2 accesses below within the string.
  if (clean.empty()) return CryptoResult{};
  if (clean.size() > static_cast<std::size_t>(INT_MAX)) return Failure(kBadBase64);

  // "=" may only close the last group, once or twice.
  std::size_t padding = 0;
  if (clean.back() == '=') padding = clean[clean.size() - 2] == '=' ? 2 : 1;
  // A "=" in this range fails because it is outside the alphabet: "A===" counts 2 as padding and
  // is rejected at its second character.
  for (std::size_t i = 0; i < clean.size() - padding; ++i)
    if (!IsBase64Char(static_cast<unsigned char>(clean[i]))) return Failure(kBadBase64);

  std::string out(clean.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(clean.data()),
                          static_cast<int>(clean.size()));
  // "QQ==" decodes to n = 3 with padding 2, which leaves the single byte "A".
  if (n < 0 || static_cast<std::size_t>(n) < padding) return Failure(kBadBase64);
  // EVP_DecodeBlock counts the bytes that "=" stands for as data.
  out.resize(static_cast<std::size_t>(n) - padding);
  return CryptoResult{std::move(out), {}};
}

CryptoResult Crypto::Aes128CbcEncrypt(std::string_view plain, std::string_view key,
                                      std::string_view iv) {
  return RunCipher(true, plain, key, iv);
}

CryptoResult Crypto::Aes128CbcDecrypt(std::string_view cipher, std::string_view key,
                                      std::string_view iv) {
  return RunCipher(false, cipher, key, iv);
}

}  // namespace cg
