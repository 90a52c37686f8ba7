// NameRules.cpp -- the checks and their warnings.
#include "online/NameRules.h"

#include "persistence/StringSecurity.h"

namespace cg::online {

// Decides whether a typed text is acceptable and words the warning if not. The character test
// compares bytes with fixed ranges, so it does not depend on the locale, and a non-ASCII letter in
// UTF-8 fails it.
bool OnlyLettersAndDigits(std::string_view input) {
  for (char c : input) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

std::optional<std::string> TextWarning(std::string_view text, std::int32_t minLength,
                                       std::int32_t maxLength, std::string_view subject) {
  // Signed and 64 bits wide, so the comparisons with the int32 limits involve no unsigned
  // conversion.
  const auto length = static_cast<std::int64_t>(StringSecurity::Utf16Length(text));
  const std::string what(subject);
  if (length < minLength)
    return "The entered " + what + " is shorter than " + std::to_string(minLength) + " characters.";
  if (length > maxLength)
    return "The entered " + what + " is longer than " + std::to_string(maxLength) + " characters.";
  if (!OnlyLettersAndDigits(text))
    return "The " + what + " may only contain English letters and numbers.";
  return std::nullopt;
}

}  // namespace cg::online
