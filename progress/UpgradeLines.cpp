// UpgradeLines.cpp -- the graded-line rule and the texts of prices and values.
#include "progress/UpgradeLines.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "progress/Arounding.h"

namespace cg {

namespace {

// Shortest decimal with a point and no exponent: 3, 2.84, 14.7.
std::string Shortest(double v) {
  // Fixed notation of a double can pass 300 characters, as 1e300 does, so a small buffer would end
  // in the "0" below.
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

// Both figures follow from the level alone, with no running total to keep. Level 1 of
// kManpadDistance costs floor((1 x 30 + 1) x 1000) = 31000, and its value is a hair under 1133
// because 0.03f widens to slightly less than 0.03.
GradedStep GradedLineAt(const GradedLineDesign& d, std::int32_t level) {
  const double n = level;
  GradedStep step;
  step.price = std::floor((n * d.priceDifficult + 1.0) * d.initialUpgradePrice);
  step.value = std::pow(1.0 + d.specificationDifficult, n) * d.initialSpecification;
  return step;
}

// Both bounds are strict: a value of exactly 0.01 still sells.
bool AtLimit(const GradedLineDesign& d, double value) {
  switch (d.limit) {
    case UpgradeLimit::Above999999:
      return value > 999999.0;
    case UpgradeLimit::Below001:
      return value < 0.01;
    case UpgradeLimit::None:
      break;
  }
  return false;
}

bool LevelCanAdvance(std::int32_t level) {
  return level >= 0 && level < std::numeric_limits<std::int32_t>::max();
}

bool CanPay(double money, double price) {
  return std::isfinite(money) && !(money - price < 0.0);
}

// The limit is tested on the value before the sale, so the last step sold may end past the bound.
// A refusal changes nothing, *paid included.
bool SellGradedStep(const GradedLineDesign& d, std::int32_t& level, double& money, double* paid) {
  const GradedStep step = GradedLineAt(d, level);
  if (!LevelCanAdvance(level) || !CanPay(money, step.price) || AtLimit(d, step.value)) return false;
  money -= step.price;
  ++level;
  if (paid) *paid = step.price;
  return true;
}

bool PressSwitchLine(const SwitchLineDesign& d, std::int32_t& state, double& money, double* paid) {
  // Cleared first, so a free toggle or a refusal reports 0.
  if (paid) *paid = 0.0;
  if (state == kNotBought) {
    if (!CanPay(money, d.price)) return false;
    money -= d.price;
    if (paid) *paid = d.price;
    state = kBoughtOn;
    return true;
  }
  if (state == kBoughtOff) {
    state = kBoughtOn;
    return true;
  }
  if (state == kBoughtOn) {
    state = kBoughtOff;
    return true;
  }
  return false;
}

std::string SwitchText(const Arounding& arounding, const SwitchLineDesign& d, std::int32_t state,
                       double money) {
  if (state == kNotBought) return PriceText(arounding, d.price, money);
  if (state == kBoughtOff) return kNotEquippedText;
  if (state == kBoughtOn) return kEquippedText;
  return "";
}

std::string PriceText(const Arounding& arounding, double price, double money) {
  const std::string text = "$ " + arounding.ThreeNumFormat(price);
  // Unusable money reads as not enough, the same as it pays.
  const bool short_ = !std::isfinite(money) || price > money;
  return short_ ? "<color=#FF0000>" + text + "</color>" : text;
}

std::string ValueText(const GradedLineDesign& d, double value) {
  if (d.distance) return d.caption + Shortest(3.0 * std::trunc(value)) + " m";
  // Aiming at level 1 is just under 2.85, so the cut gives 2.84.
  return d.caption + Shortest(std::trunc(value * 100.0) / 100.0) + " s";
}

// Cuts the distance before any tripling: 1132.99 is 1132 here and 3396 m on the label.
float ControllerValue(const GradedLineDesign& d, double value) {
  return static_cast<float>(d.distance ? std::trunc(value) : value);
}

}  // namespace cg
