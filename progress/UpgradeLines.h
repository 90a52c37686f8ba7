// UpgradeLines.h -- the store's one table: every upgrade line's constants, the price and value
// rule of a graded line, and the label texts the pages show.
//
// The pages, the shopping bot and the tests all read these; nothing else holds a price.
#pragma once

#include <cstdint>
#include <string>

namespace cg {

class Arounding;

// When a graded line stops selling: while its current value is past this bound.
enum class UpgradeLimit { None, Above999999, Below001 };

struct GradedLineDesign {
  const char* line;               // name in the battle report: "distance", "aiming", ...
  double initialUpgradePrice;     // P0, $
  double priceDifficult;          // Pd: the price grows by P0 x Pd per level
  double initialSpecification;    // S0: the value at level 0
  double specificationDifficult;  // d: the value is (1 + d)^level x S0
  UpgradeLimit limit;
  const char* caption;  // the value label's lead text, dots included
  bool distance;        // shown as three times the whole value, in m; otherwise seconds
};

struct SwitchLineDesign {
  const char* line;  // name in the battle report
  double price;      // $, paid once; afterwards it toggles free of charge
};

// The value steps are single-precision constants widened to double: their exact widened
// values decide the labels (the first distance step shows 3396 m, not 3399 m).
namespace upgrade_lines {
inline constexpr GradedLineDesign kManpadDistance{
    "distance",
    1000,
    30,
    1100,
    static_cast<double>(0.03f),
    UpgradeLimit::Above999999,
    "Distantion ........................................ ",
    true};
inline constexpr GradedLineDesign kManpadAiming{
    "aiming",
    1000,
    30,
    3,
    static_cast<double>(-0.05f),
    UpgradeLimit::Below001,
    "Aiming time ..................................... ",
    false};
inline constexpr GradedLineDesign kManpadReloading{
    "reloading",
    1000,
    30,
    8,
    static_cast<double>(-0.05f),
    UpgradeLimit::Below001,
    "Reloading time ................................ ",
    false};
inline constexpr GradedLineDesign kHawkAiming{"aiming",
                                              2000,
                                              30,
                                              15,
                                              static_cast<double>(-0.02f),
                                              UpgradeLimit::Below001,
                                              "Aiming time ..................................... ",
                                              false};
inline constexpr GradedLineDesign kHawkReloading{"reloading",
                                                 1000,
                                                 30,
                                                 35,
                                                 static_cast<double>(-0.02f),
                                                 UpgradeLimit::Below001,
                                                 "Reloading time ................................ ",
                                                 false};
inline constexpr GradedLineDesign kS300Aiming{"aiming",
                                              3000,
                                              30,
                                              10,
                                              static_cast<double>(-0.015f),
                                              UpgradeLimit::Below001,
                                              "Aiming time ..................................... ",
                                              false};
inline constexpr GradedLineDesign kS300Reloading{"reloading",
                                                 2000,
                                                 30,
                                                 55,
                                                 static_cast<double>(-0.015f),
                                                 UpgradeLimit::Below001,
                                                 "Reloading time ................................ ",
                                                 false};
inline constexpr GradedLineDesign kRadarUpTime{
    "upTime",
    500,
    10,
    10,
    static_cast<double>(0.03f),
    UpgradeLimit::None,
    "Up time ........................................... ",
    false};
inline constexpr GradedLineDesign kRadarReloading{
    "reloading",
    750,
    10,
    55,
    static_cast<double>(-0.075f),
    UpgradeLimit::Below001,
    "Reloading time ................................ ",
    false};

inline constexpr SwitchLineDesign kManpadDoubleMissiles{"doubleMissiles", 2000000};
inline constexpr SwitchLineDesign kHawkBattery{"equip", 500000};
inline constexpr SwitchLineDesign kHawkDoubleSystems{"doubleSystems", 3000000};
inline constexpr SwitchLineDesign kS300Battery{"equip", 1000000};
inline constexpr SwitchLineDesign kS300DoubleSystems{"doubleSystems", 10000000};
inline constexpr SwitchLineDesign kRadar{"equip", 250000};
inline constexpr SwitchLineDesign kRadarMissileTracking{"missileTracking", 500000};
// The carried-missile line of the shoulder-missile pages costs nothing.
inline constexpr const char* kCarryLine = "equip";
}  // namespace upgrade_lines

// Switch states of the saved records.
inline constexpr std::int32_t kNotBought = 0;
inline constexpr std::int32_t kBoughtOff = 1;
inline constexpr std::int32_t kBoughtOn = 2;

inline constexpr const char* kEquippedText = "EQUIPPED";
inline constexpr const char* kNotEquippedText = "<color=#FF0000>NOT EQUIPPED</color>";

struct GradedStep {
  double price = 0.0;  // of the next step
  double value = 0.0;  // in force at this level
};

// price(n) = floor((n x Pd + 1) x P0), value(n) = (1 + d)^n x S0, in double precision.
GradedStep GradedLineAt(const GradedLineDesign& design, std::int32_t level);
// True while the line sells no further step at this value.
bool AtLimit(const GradedLineDesign& design, double value);
// A level a purchase can advance: a damaged save's negative level would sell at a negative
// price, and the last int would wrap.
bool LevelCanAdvance(std::int32_t level);
// Money pays a price when what is left is not below 0. Money that is not a finite number (a
// damaged or edited save) pays nothing: NaN would pass every "below 0" test.
bool CanPay(double money, double price);

// Sells one step of a graded line at `level`: when the money pays price(level) and the value
// is within the line's limit, takes the price (into *paid) and advances the level.
bool SellGradedStep(const GradedLineDesign& design, std::int32_t& level, double& money,
                    double* paid);
// Presses a switch line: not bought, it is bought and switched on when the money pays;
// bought, it toggles free of charge. False when nothing changed.
bool PressSwitchLine(const SwitchLineDesign& design, std::int32_t& state, double& money,
                     double* paid);
// The switch line's label: the price while not bought, then "EQUIPPED" or in red
// "NOT EQUIPPED"; empty for a state no store writes.
std::string SwitchText(const Arounding& arounding, const SwitchLineDesign& design,
                       std::int32_t state, double money);

// "$ 31K", or in red "<color=#FF0000>$ 31K</color>" while the money does not reach it.
std::string PriceText(const Arounding& arounding, double price, double money);
// "Distantion .... 3396 m", "Aiming time .... 2.84 s": times cut (not rounded) to 2 decimals.
std::string ValueText(const GradedLineDesign& design, double value);
// What the battle controller gets: the distance in whole units, a time as it is.
float ControllerValue(const GradedLineDesign& design, double value);

}  // namespace cg
