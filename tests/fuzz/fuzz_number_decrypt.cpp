// fuzz_number_decrypt.cpp -- any text typed as a Game ID at login: -1 or a number whose own
// Game ID reads back to it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persistence/StringSecurity.h"
#include "platform/core/Log.h"
#include "platform/io/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cg::Log::SetMuted(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string key = cg::Settings::kDefaultGameIdKey;
  const double n = cg::StringSecurity::NumberDecrypt(text, key);
  if (!std::isfinite(n)) std::abort();
  if (n >= 1 && n <= 1e15 && n == std::trunc(n)) {
    if (cg::StringSecurity::NumberDecrypt(cg::StringSecurity::NumberEncrypt(n, key), key) != n)
      std::abort();
  }
  // The shift cipher must undo itself on anything.
  if (cg::StringSecurity::DecryptText(cg::StringSecurity::EncryptText(text, key), key) != text)
    std::abort();
  return 0;
}
