// AroundingTest.cpp -- the K/M/B/T abbreviation of money and prices.
#include "progress/Arounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace cg {
namespace {

TEST(AroundingTest, ExamplesAndBoundaries) {
  // Digits are cut off, not rounded, so 1999 is "1.99K" and 999999 stays "999K" instead of
  // becoming "1M". At most three digits are kept, without trailing zeros. T is the largest suffix,
  // so bigger values grow in front of it, and a value cut to zero loses its minus sign.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},           {500, "500"},       {750.9, "750"},    {1000, "1K"},
      {1050, "1.05K"},    {1234, "1.23K"},    {8250, "8.25K"},   {12345, "12.3K"},
      {31000, "31K"},     {123456, "123K"},   {999999, "999K"},  {1000000, "1M"},
      {3331000, "3.33M"}, {1e11, "100B"},     {1.5e15, "1500T"}, {-5000, "-5K"},
      {-500, "-500"},     {999, "999"},       {1999, "1.99K"},   {1000.9, "1K"},
      {150.7, "150"},     {-0.0, "0"},        {1e12, "1T"},      {999999999999.0, "999B"},
      {5, "5"},           {42.9, "42"},       {-0.4, "0"},       {-7, "-7"},
      {100, "100"},       {1e18, "1000000T"},
  };
  Arounding a;
  for (const auto& [value, text] : cases)
    EXPECT_EQ(a.ThreeNumFormat(value), text) << value;
}

// The exact text is left open; what matters is that the call returns and gives something to show.
TEST(AroundingTest, NonFiniteValuesGiveAText) {
  Arounding a;
  EXPECT_FALSE(a.ThreeNumFormat(std::numeric_limits<double>::infinity()).empty());
  EXPECT_FALSE(a.ThreeNumFormat(std::nan("")).empty());
  EXPECT_FALSE(a.ThreeNumFormat(1e300).empty());
}

}  // namespace
}  // namespace cg
