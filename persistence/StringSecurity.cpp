// StringSecurity.cpp -- the data-string cipher over platform Crypto, and the shift and number
// ciphers.
#include "persistence/StringSecurity.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/Log.h"
#include "platform/io/Crypto.h"

namespace cg {

// Enciphers text and numbers and turns them back. Data strings go through AES with the two halves
// of the key and then Base64; decryption reverses this and repairs the result into valid UTF-8.
// Separately, the shift cipher rotates characters through a 61-character ring, and the number
// cipher adds a digit sum to it so that decoding can check its own result. Failures are logged and
// returned as an empty string or -1, so callers must test for those values. Calls share only
// constant tables and may come in any order.
CG_REFLECT(StringSecurity)

namespace {

constexpr std::size_t kAlphabetSize = StringSecurity::EncryptionCharacters.size();
// The size is the modulus of every shift, so adding or dropping a character would change how
// existing texts decode. This stops the build if that happens.
static_assert(kAlphabetSize == 61);

// Position of each byte in the alphabet, or -1.
constexpr std::array<int, 256> MakeIndex() {
  std::array<int, 256> index{};
  for (int& i : index)
    i = -1;
  for (std::size_t i = 0; i < kAlphabetSize; ++i)
    index[static_cast<unsigned char>(StringSecurity::EncryptionCharacters[i])] =
        static_cast<int>(i);
  return index;
}
constexpr std::array<int, 256> kIndex = MakeIndex();

// Decoding steps forward by the complement of the key length. With a 32-unit key, "c" at position
// 0 becomes "i" at position 32; the reverse step is 61 - 32 = 29, and 32 + 29 wraps back to 0.
std::string Shift(std::string_view text, std::size_t keyLength, bool forward) {
  const std::size_t k = keyLength % kAlphabetSize;
  const std::size_t step = forward ? k : (kAlphabetSize - k) % kAlphabetSize;
  std::string out(text);
  for (char& c : out) {
    // Bytes outside the alphabet, such as signs, points and parts of multi-byte characters, have
    // index -1 and stay as they are, so the byte length never changes.
    int i = kIndex[static_cast<unsigned char>(c)];
    if (i >= 0)
      c = StringSecurity::EncryptionCharacters[(static_cast<std::size_t>(i) + step) %
                                               kAlphabetSize];
  }
  return out;
}

// Decodes one UTF-8 sequence at s[pos]; returns its length, or 0 when the byte starts no valid
// sequence (overlong forms, surrogates and values above U+10FFFF are invalid).
std::size_t DecodeUtf8(std::string_view s, std::size_t pos, char32_t* cp) {
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
  const unsigned char c = b(0);
  std::size_t len = 0;
  char32_t v = 0;
  if (c < 0x80) {
    *cp = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    len = 2;
    v = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    v = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    v = c & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid, and the check must precede the
  // reads below. Callers may use cp only when the returned length is not 0.
  if (pos + len > s.size()) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    v = (v << 6) | (b(i) & 0x3F);
  }
  // Smallest code point allowed for each length, indexed by len. The bytes C0 80 decode to 0,
  // below 0x80, and are refused as overlong.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < kMin[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  *cp = v;
  return len;
}

// Deciphered bytes as text: a leading byte-order mark is dropped and every byte that starts no
// valid sequence becomes U+FFFD, so the text handed on is always valid UTF-8.
std::string BytesToText(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    char32_t cp = 0;
    std::size_t n = DecodeUtf8(bytes, pos, &cp);
    // Only one byte is skipped, so decoding resumes at the next possible start. E2 82 followed by
    // "A" gives two U+FFFD and then "A".
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++pos;
    } else {
      out.append(bytes.substr(pos, n));
      pos += n;
    }
  }
  return out;
}

// The key text split after its 16th UTF-16 code unit, each half as UTF-8. A surrogate pair cut
// in two leaves a lone half, which UTF-8 writes as U+FFFD.
void SplitKey(std::string_view key, std::string* first, std::string* second) {
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < key.size();) {
    char32_t cp = 0;
    std::size_t n = DecodeUtf8(key, pos, &cp);
    std::string_view piece = n ? key.substr(pos, n) : std::string_view("\xEF\xBF\xBD");
    // Code points from 0x10000 up take two UTF-16 units; an invalid byte counts as one, as in
    // Utf16Length.
    std::size_t w = (n && cp >= 0x10000) ? 2 : 1;
    // A piece goes to the first half only if it fits completely. With 15 units used, a two-unit
    // character would end at 17, so it falls to the last branch and both halves get U+FFFD.
    if (units + w <= 16) {
      first->append(piece);
    } else if (units >= 16) {
      second->append(piece);
    } else {
      *first += "\xEF\xBF\xBD";
      *second += "\xEF\xBF\xBD";
    }
    units += w;
    pos += n ? n : 1;
  }
}

void LogFailure(const std::string& message) {
  Log::Error("Error: " + message);
  Log::Error("Stack Trace: ");
}

// One digit is enough, because NumberEncrypt writes the length of the digit sum as a single
// character.
bool ParseWhole(std::string_view s, int* out) {
  if (s.size() != 1 || s[0] < '0' || s[0] > '9') return false;
  *out = s[0] - '0';
  return true;
}

// A decimal number as the game writes it: optional sign, digits, point, exponent.
bool ParseDouble(std::string_view s, double* out) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty() || s[0] == '+') return false;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // Besides trailing text, this refuses "inf" and "nan", which std::from_chars accepts.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

}  // namespace

// Measures UTF-16 units, not bytes: a two-byte "é" counts 1 and a four-byte emoji counts 2.
std::size_t StringSecurity::Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t cp = 0;
    std::size_t n = DecodeUtf8(utf8, pos, &cp);
    units += (n && cp >= 0x10000) ? 2 : 1;
    pos += n ? n : 1;
  }
  return units;
}

// Only the data-string cipher demands 32 units; the shift and number ciphers take a key of any
// length.
bool StringSecurity::ValidateKey(std::string_view keyString) {
  if (Utf16Length(keyString) == 32) return true;
  Log::Error("Input Key should have exactly 32 characters.");
  return false;
}

std::string StringSecurity::EncryptDataString(std::string_view dataString,
                                              std::string_view keyString) {
  if (!ValidateKey(keyString)) return {};
  std::string key, iv;
  SplitKey(keyString, &key, &iv);
  CryptoResult r = Crypto::Aes128CbcEncrypt(dataString, key, iv);
  if (!r.ok()) {
    LogFailure(r.error);
    return {};
  }
  return Crypto::Base64Encode(r.data);
}

std::string StringSecurity::DecryptEncryptedDataString(std::string_view encryptedData,
                                                       std::string_view keyString) {
  if (!ValidateKey(keyString)) return {};
  std::string key, iv;
  SplitKey(keyString, &key, &iv);
  // ValidateKey counts UTF-16 units while AES needs bytes. A 32-unit key with a non-ASCII
  // character passes there but yields a half longer than 16 bytes, which is caught here.
  if (key.size() != Crypto::kAesKeySize || iv.size() != Crypto::kAesBlockSize) {
    // Same message as the cipher's own, before any Base64 work.
    LogFailure(Crypto::Aes128CbcDecrypt({}, key, iv).error);
    return {};
  }
  CryptoResult bytes = Crypto::Base64Decode(encryptedData);
  if (!bytes.ok()) {
    LogFailure(bytes.error);
    return {};
  }
  CryptoResult plain = Crypto::Aes128CbcDecrypt(bytes.data, key, iv);
  if (!plain.ok()) {
    LogFailure(plain.error);
    return {};
  }
  // Text that was empty before encryption also comes back empty, so the caller cannot tell it from
  // a failure by the result alone.
  return BytesToText(plain.data);
}

std::string StringSecurity::EncryptText(std::string_view text, std::string_view encryptionKey) {
  return Shift(text, Utf16Length(encryptionKey), true);
}

std::string StringSecurity::DecryptText(std::string_view encryptedText,
                                        std::string_view decryptionKey) {
  return Shift(encryptedText, Utf16Length(decryptionKey), false);
}

std::string StringSecurity::DecimalText(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
  // Large enough for the longest whole double, which has 309 digits, with its sign and terminator.
  char buf[400];
  if (number == std::trunc(number)) {
    // Whole numbers as plain digits; %.0f is exact for every whole double.
    int n = std::snprintf(buf, sizeof buf, "%.0f", number);
    std::string s(buf, static_cast<std::size_t>(n));
    // Negative zero prints as "-0" and is folded into "0".
    return s == "-0" ? "0" : s;
  }
  // Shortest text that reads back as the same double. It may carry an exponent, whose digits
  // SumOfDigits counts too.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, number);
  return std::string(buf, ec == std::errc() ? end : buf);
}

// Signs, points and letters are skipped: -12.5 gives 1 + 2 + 5 = 8, and "NaN" gives 0.
std::int32_t StringSecurity::SumOfDigits(double number) {
  std::int32_t sum = 0;
  for (char c : DecimalText(number))
    if (c >= '0' && c <= '9') sum += c - '0';
  return sum;
}

// For 1234 the digit sum is 10, its length 2 and the total 1244, so the plain form is "2101244".
// Each part is shifted once and the joined text again; a 32-unit key moves every digit by 64 mod
// 61 = 3 places, giving "XGdGXAA".
std::string StringSecurity::NumberEncrypt(double number, std::string_view encryptionKey) {
  const std::int32_t s = SumOfDigits(number);
  const std::string sText = std::to_string(s);
  // Stays one character: even 309 nines sum to 2781, which has four digits. NumberDecrypt relies
  // on this.
  const std::string lText = std::to_string(sText.size());
  const double t = static_cast<double>(s) + number;
  std::string joined = EncryptText(lText, encryptionKey) + EncryptText(sText, encryptionKey) +
                       EncryptText(DecimalText(t), encryptionKey);
  return EncryptText(joined, encryptionKey);
}

double StringSecurity::NumberDecrypt(std::string_view encryptedText,
                                     std::string_view encryptionKey) {
  const std::string u = DecryptText(encryptedText, encryptionKey);
  int length = 0;
  double s = 0;
  double t = 0;
  // The order matters: the length must be known and checked against the text before the substr
  // calls, which throw when they start past the end. An empty last part is refused by ParseDouble.
  if (!u.empty() && ParseWhole(DecryptText(u.substr(0, 1), encryptionKey), &length) &&
      u.size() >= 1 + static_cast<std::size_t>(length) &&
      ParseDouble(DecryptText(std::string_view(u).substr(1, length), encryptionKey), &s) &&
      ParseDouble(DecryptText(std::string_view(u).substr(1 + length), encryptionKey), &t)) {
    // Recomputes the digit sum as a check. "2101244" gives 1244 - 10 = 1234, whose digits sum to
    // 10 again, so it is accepted.
    const double n = t - s;
    if (std::isfinite(n) && s == static_cast<double>(SumOfDigits(n))) return n;
  }
  Log::Error("Invalid encrypted text.");
  return -1;
}

}  // namespace cg
