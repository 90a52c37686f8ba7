// StringSecurityTest.cpp -- the data-string cipher, the shift cipher and the Game ID cipher.
#include "persistence/StringSecurity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "persistence/EncryptionDemo.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/Crypto.h"
#include "platform/io/Settings.h"

namespace cg {
namespace {

const std::string kKey = Settings::kDefaultSaveKey;
const std::string kGameIdKey = Settings::kDefaultGameIdKey;  // 18 characters

// The IV comes from the key instead of being random, so one text under one key gives one cipher
// text. The direct AES call checks the layout without relying on the class's own decrypt.
TEST(StringSecurityTest, DataStringCipherIsAes128CbcUnderTheKeyHalves) {
  const std::string plain = R"({"UserName":"Ünïcødé ✈"})";
  const std::string b64 = StringSecurity::EncryptDataString(plain, kKey);
  ASSERT_FALSE(b64.empty());
  EXPECT_EQ(b64, StringSecurity::EncryptDataString(plain, kKey));  // same text, same cipher

  // Key bytes are the first 16 characters, the IV the last 16.
  CryptoResult bytes = Crypto::Base64Decode(b64);
  ASSERT_TRUE(bytes.ok());
  CryptoResult direct = Crypto::Aes128CbcDecrypt(bytes.data, kKey.substr(0, 16), kKey.substr(16));
  ASSERT_TRUE(direct.ok());
  EXPECT_EQ(direct.data, plain);
  EXPECT_EQ(StringSecurity::DecryptEncryptedDataString(b64, kKey), plain);
}

TEST(StringSecurityTest, EmptyTextIsOnePaddingBlock) {
  const std::string b64 = StringSecurity::EncryptDataString("", kKey);
  // Padding adds a whole block when the text already fills its blocks, so empty text becomes 16
  // bytes, and Base64 turns those into 6 groups of 4 = 24 characters.
  EXPECT_EQ(b64.size(), 24u);
  // Empty text is also what a failed decrypt returns, so only the absence of error lines shows
  // that this one succeeded.
  LogCapture log;
  EXPECT_EQ(StringSecurity::DecryptEncryptedDataString(b64, kKey), "");
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(StringSecurityTest, KeysOfAnyOtherLengthFailWithTheKeyErrorOnly) {
  for (const std::string& key : {kKey.substr(0, 31), kKey + "x", std::string()}) {
    LogCapture log;
    EXPECT_EQ(StringSecurity::EncryptDataString("data", key), "");
    EXPECT_EQ(StringSecurity::DecryptEncryptedDataString("AAAAAAAAAAAAAAAAAAAAAA==", key), "");
    ASSERT_EQ(log.lines().size(), 2u);
    for (const LogLine& l : log.lines()) {
      EXPECT_EQ(l.level, LogLevel::Error);
      EXPECT_EQ(l.text, "Input Key should have exactly 32 characters.");
    }
  }
}

TEST(StringSecurityTest, UndecipherableTextGivesTheTwoErrorLinesAndEmptyText) {
  const std::string good = StringSecurity::EncryptDataString("some data", kKey);
  std::string otherKey = kKey;
  // Index 20 lies in the second half, so this changes IV byte 4 and leaves the AES key alone.
  // "some data" fits one block, where CBC passes an IV change to the matching byte only: the
  // padding in bytes 9 to 15 survives and just the fifth character comes back wrong.
  otherKey[20] = otherKey[20] == 'A' ? 'B' : 'A';
  // The cut text loses one Base64 group, 24 to 20 characters, which leaves 15 bytes. The garbage
  // block fails only through what it decrypts to under this key; another default key could by
  // chance give valid padding.
  const std::string cases[] = {
      "not base64 at all!",
      Crypto::Base64Encode("fifteen bytes.."),     // not a whole block
      good.substr(0, good.size() - 4),             // cut
      Crypto::Base64Encode(std::string(16, 'x')),  // garbage block, bad padding
  };
  for (const std::string& c : cases) {
    LogCapture log;
    EXPECT_EQ(StringSecurity::DecryptEncryptedDataString(c, kKey), "") << c;
    ASSERT_EQ(log.lines().size(), 2u) << c;
    EXPECT_EQ(log.lines()[0].text.rfind("Error: ", 0), 0u);
    EXPECT_GT(log.lines()[0].text.size(), 7u);
    EXPECT_EQ(log.lines()[1].text, "Stack Trace: ");
  }
  // The wrong IV garbles only the first block; the wrong key breaks the padding (or the text).
  EXPECT_NE(StringSecurity::DecryptEncryptedDataString(good, otherKey), "some data");
}

TEST(StringSecurityTest, NonAsciiKeyOf32CharactersFailsInsideTheCipher) {
  const std::string key = "\xC3\xA9" + kKey.substr(1);  // é: 32 characters, 33 bytes
  // The length check counts UTF-16 units, so this key passes it. The cipher works on bytes and
  // refuses 33 of them, hence two error lines instead of the single key-length line.
  ASSERT_EQ(StringSecurity::Utf16Length(key), 32u);
  LogCapture log;
  EXPECT_EQ(StringSecurity::EncryptDataString("data", key), "");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text.rfind("Error: ", 0), 0u);
}

TEST(StringSecurityTest, DecipheredTextDropsByteOrderMarkAndRepairsBadUtf8) {
  auto roundTrip = [](const std::string& bytes) {
    return StringSecurity::DecryptEncryptedDataString(
        StringSecurity::EncryptDataString(bytes, kKey), kKey);
  };
  EXPECT_EQ(roundTrip("\xEF\xBB\xBF{}"), "{}");
  // The literals are split because a hex escape takes in the hex digits that follow, and b is one.
  // The lone FF byte comes back as U+FFFD, the bytes EF BF BD.
  EXPECT_EQ(roundTrip("a\xFF"
                      "b"),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(StringSecurityTest, ShiftAlphabetIsFixed) {
  const std::string_view a = StringSecurity::EncryptionCharacters;
  ASSERT_EQ(a.size(), 61u);
  EXPECT_EQ(std::set<char>(a.begin(), a.end()).size(), 61u);
  EXPECT_EQ(a.find('l'), std::string_view::npos);
  for (char c : a)
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
  // Game IDs already shown to players must keep reading back: pin a few.
  EXPECT_EQ(StringSecurity::NumberEncrypt(1, kGameIdKey), "33u");
  // The plain layout is the length of the digit sum, the digit sum, then the number plus the digit
  // sum: 245 has digit sum 11, so 2, 11 and 256 give 211256. Shifting turns 2 into u, 1 into 3, 5
  // into J and 6 into o.
  EXPECT_EQ(StringSecurity::NumberEncrypt(245, kGameIdKey), "u33uJo");
  EXPECT_EQ(StringSecurity::NumberEncrypt(987654, kGameIdKey), "uYxxc8oxY");
}

TEST(StringSecurityTest, ShiftCipherKeepsOutsidersAndUndoesItselfForAnyKey) {
  const std::string text = "Game ID: l-9.5, Zz0 ✈";
  // The key lengths cover no shift, small shifts, one full turn of 61 and several turns: 200
  // characters leave 200 - 183 = 17 places.
  for (const std::string& key :
       {std::string(), std::string("k"), kGameIdKey, std::string(61, 'x'), std::string(200, 'y')}) {
    const std::string enc = StringSecurity::EncryptText(text, key);
    EXPECT_EQ(enc.size(), text.size());
    EXPECT_EQ(StringSecurity::DecryptText(enc, key), text);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (StringSecurity::EncryptionCharacters.find(text[i]) == std::string_view::npos) {
        EXPECT_EQ(enc[i], text[i]) << i;
      }
    }
  }
  EXPECT_EQ(StringSecurity::EncryptText("abc", std::string(61, 'x')), "abc");
  // The game's 18-character key moves every digit of a Game ID 36 places along.
  const std::string_view a = StringSecurity::EncryptionCharacters;
  const std::string twice =
      StringSecurity::EncryptText(StringSecurity::EncryptText("7", kGameIdKey), kGameIdKey);
  EXPECT_EQ(a.find(twice[0]), (a.find('7') + 36) % 61);
}

// The sign and the decimal point add nothing. Written with an exponent, 1e15 would sum to 1 + 1 +
// 5 = 7 in place of 1.
TEST(StringSecurityTest, SumOfDigits) {
  EXPECT_EQ(StringSecurity::SumOfDigits(245), 11);
  EXPECT_EQ(StringSecurity::SumOfDigits(0), 0);
  EXPECT_EQ(StringSecurity::SumOfDigits(-245), 11);
  EXPECT_EQ(StringSecurity::SumOfDigits(1e15), 1);  // plain digits, no exponent
  EXPECT_EQ(StringSecurity::SumOfDigits(2.5), 7);
}

TEST(StringSecurityTest, GameIdsRoundTripForEveryIdUpTo100000WithTheirLengths) {
  for (int n = 1; n <= 100000; ++n) {
    const std::string id = StringSecurity::NumberEncrypt(n, kGameIdKey);
    ASSERT_EQ(StringSecurity::NumberDecrypt(id, kGameIdKey), n) << id;
    const int digitSum = StringSecurity::SumOfDigits(n);
    // Up to 4, the number plus its digit sum stays one digit (4 + 4 = 8), giving 1 + 1 + 1
    // characters; 5 + 5 = 10 needs a fourth. Two-digit numbers with a digit sum of 10 or more are
    // not checked, as their length varies: 19 gives 21029, 99 gives 218117.
    if (n <= 4) {
      ASSERT_EQ(id.size(), 3u) << n;
    } else if (n < 100 && digitSum < 10) {
      ASSERT_EQ(id.size(), 4u) << n;
    } else if (n >= 100) {
      ASSERT_GE(id.size(), 5u) << n;
    }
  }
}

TEST(StringSecurityTest, InvalidGameIdsGiveMinusOneAndTheErrorLine) {
  auto shifted = [](const std::string& layout) {  // the plain layout, shifted as the cipher does
    return StringSecurity::EncryptText(StringSecurity::EncryptText(layout, kGameIdKey), kGameIdKey);
  };
  // A valid layout goes first to show that the helper builds readable IDs, so the cases below fail
  // for their contents. In the mismatch case 256 - 12 = 244, whose digits sum to 10.
  ASSERT_EQ(StringSecurity::NumberDecrypt(shifted("211256"), kGameIdKey), 245);
  const std::string cases[] = {
      "",
      shifted("212256"),  // digit sum 12 does not match 256 - 12
      shifted("9112"),    // length 9, longer than the rest
      shifted("A11256"),  // first character not a digit
      shifted("0256"),    // length 0 leaves no digit sum
      shifted("211"),     // nothing after the digit sum
      shifted("21125x"),
      "l-l",
  };
  for (const std::string& c : cases) {
    LogCapture log;
    EXPECT_EQ(StringSecurity::NumberDecrypt(c, kGameIdKey), -1) << c;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid encrypted text.")) << c;
  }
}

TEST(EncryptionDemoTest, ShiftsOverAll62CharactersAndShufflesPermutations) {
  const std::string_view a = EncryptionDemo::EncryptionCharacters;
  EXPECT_EQ(std::set<char>(a.begin(), a.end()).size(), 62u);
  EXPECT_EQ(EncryptionDemo::Decrypt(EncryptionDemo::Encrypt("Hello, l1!", "key"), "key"),
            "Hello, l1!");
  EXPECT_EQ(EncryptionDemo::Encrypt("Hello", std::string(62, 'k')), "Hello");

  // A fixed seed makes the shuffle repeatable, so the check that the order changed cannot fail now
  // and then by chance.
  Random::Seed(7);
  std::string s = EncryptionDemo::ShuffleString(a);
  std::string sorted = s, expected(a);
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);
  EXPECT_NE(s, std::string(a));
  EXPECT_EQ(EncryptionDemo::ShuffleString(""), "");
}

}  // namespace
}  // namespace cg
