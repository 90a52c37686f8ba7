// Arounding.h -- the short form of money and prices: at most three significant digits and a
// magnitude letter (1.23K, 12.3K, 123K, 1M, 100B, 1500T).
#pragma once

#include <string>

namespace cg {

class Arounding {
 public:
  std::string ThreeNumFormat(double onumber) const;

 private:
  // The leading part: `number` in units of the chosen letter, `numd` in units of the one below.
  std::string _dotFormatNumber(double number, double numd) const;
};

}  // namespace cg
