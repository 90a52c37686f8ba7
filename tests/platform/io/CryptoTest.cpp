// CryptoTest.cpp -- AES-128-CBC against the published NIST vector, Base64 against RFC 4648,
// and the failures a reader of outside data must see.
#include "platform/io/Crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace cg {
namespace {

std::string FromHex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// NIST SP 800-38A, F.2.1 CBC-AES128.Encrypt.
const std::string kKey = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
const std::string kIv = FromHex("000102030405060708090a0b0c0d0e0f");
const std::string kPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const std::string kCipher = FromHex(
    "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
    "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");

TEST(CryptoTest, MatchesNistCbcAes128VectorAndAddsOnePaddingBlock) {
  CryptoResult enc = Crypto::Aes128CbcEncrypt(kPlain, kKey, kIv);
  ASSERT_TRUE(enc.ok()) << enc.error;
  // Whole blocks of plain text get a full block of PKCS#7 padding after the NIST blocks.
  ASSERT_EQ(enc.data.size(), kCipher.size() + 16);
  EXPECT_EQ(enc.data.substr(0, kCipher.size()), kCipher);

  CryptoResult dec = Crypto::Aes128CbcDecrypt(enc.data, kKey, kIv);
  ASSERT_TRUE(dec.ok()) << dec.error;
  EXPECT_EQ(dec.data, kPlain);
}

TEST(CryptoTest, DecryptRejectsPartialBlocksBadPaddingAndBadKeySizes) {
  CryptoResult enc = Crypto::Aes128CbcEncrypt("hello", kKey, kIv);
  ASSERT_TRUE(enc.ok());
  EXPECT_EQ(enc.data.size(), 16u);

  EXPECT_FALSE(Crypto::Aes128CbcDecrypt(enc.data.substr(0, 15), kKey, kIv).ok());
  EXPECT_FALSE(Crypto::Aes128CbcDecrypt("", kKey, kIv).ok());
  // The NIST cipher text alone ends in no valid padding.
  EXPECT_FALSE(Crypto::Aes128CbcDecrypt(kCipher, kKey, kIv).ok());
  std::string wrongKey = kKey;
  wrongKey[0] ^= 1;
  CryptoResult wrong = Crypto::Aes128CbcDecrypt(enc.data, wrongKey, kIv);
  EXPECT_TRUE(!wrong.ok() || wrong.data != "hello");

  EXPECT_FALSE(Crypto::Aes128CbcEncrypt("x", kKey.substr(0, 15), kIv).ok());
  EXPECT_FALSE(Crypto::Aes128CbcEncrypt("x", kKey, kIv + "x").ok());
  EXPECT_FALSE(Crypto::Aes128CbcDecrypt(enc.data, kKey + kKey, kIv).ok());
}

TEST(CryptoTest, Base64RoundTripsRfc4648Vectors) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\0\xff\xfe", 3), "AP/+"},
  };
  for (const auto& [plain, text] : cases) {
    EXPECT_EQ(Crypto::Base64Encode(plain), text);
    CryptoResult back = Crypto::Base64Decode(text);
    ASSERT_TRUE(back.ok()) << text;
    EXPECT_EQ(back.data, plain) << text;
  }
  // Line breaks and blanks between groups are skipped.
  EXPECT_EQ(Crypto::Base64Decode("Zm9v\r\nYmFy ").data, "foobar");
}

TEST(CryptoTest, Base64RejectsMalformedText) {
  for (const char* bad : {"Zg=", "Z", "Z===", "=Zg=", "Zg==Zg==", "Zm9v!A==", "Zm9-", "Zg=a"})
    EXPECT_FALSE(Crypto::Base64Decode(bad).ok()) << bad;
}

}  // namespace
}  // namespace cg
