// NameRules.h -- what the registration and login forms accept as a name or Game ID, and the
// warning for what they refuse.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cg::online {

// Only the ASCII letters and digits (the empty text passes too).
bool OnlyLettersAndDigits(std::string_view input);
// Nullopt when the text is accepted; otherwise the one warning, tested in the order: too
// short, too long, a character outside the letters and digits. `subject` names the field in
// the warning ("name", "login name", "login Game ID"). Lengths count UTF-16 characters.
std::optional<std::string> TextWarning(std::string_view text, std::int32_t minLength,
                                       std::int32_t maxLength, std::string_view subject);

}  // namespace cg::online
