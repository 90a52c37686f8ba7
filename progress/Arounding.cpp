// Arounding.cpp -- truncating (never rounding) abbreviation: 1999 is 1.99K, not 2K.
#include "progress/Arounding.h"

#include <charconv>
#include <cmath>

namespace cg {

namespace {

constexpr const char* kLetters[] = {"", "K", "M", "B", "T"};

// Shortest decimal text with a point and no exponent or trailing zeros (1, 1.5, 12.3, 1500).
std::string Shortest(double v) {
  char buf[512];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

std::string Arounding::_dotFormatNumber(double number, double numd) const {
  if (number < 10) return Shortest(std::trunc(numd / 10) / 100);
  if (number < 100) return Shortest(std::trunc(numd / 100) / 10);
  return Shortest(number);
}

std::string Arounding::ThreeNumFormat(double onumber) const {
  const double a = std::floor(std::fabs(onumber));
  std::string lead;
  int index = 0;
  if (a < 1000) {
    // Below 1000 the whole part is shown as it is (750.9 is 750, 5 is 5).
    lead = Shortest(a);
  } else {
    index = 1;
    double v = a;
    double n = std::floor(v / 1000);
    while (n >= 1000 && index < 4) {
      ++index;
      v = n;
      n = std::floor(v / 1000);
    }
    lead = _dotFormatNumber(n, v);
  }
  // No sign on a zero: -0 and -0.4 both show as 0.
  const bool negative = onumber < 0 && lead != "0";
  return (negative ? "-" : "") + lead + kLetters[index];
}

}  // namespace cg
