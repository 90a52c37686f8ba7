// RichText.h -- splits a label's text into runs of one colour.
//
// Tags: "<color=#RRGGBB>", "<color=#RRGGBBAA>" and "<color=name>" (red, green, blue, white,
// black, yellow, cyan, magenta, grey/gray, orange) open a colour until the matching
// "</color>"; they nest. "<b>", "<i>" and "<size=N>" with their closers are accepted and
// dropped (the font has one style and size per label). Anything else that looks like a tag
// -- a bad colour, an unknown tag, a closer with nothing open, a "<" with no ">" -- is kept
// as plain text, and so is a tag left open at the end only in the sense that its colour runs
// to the end of the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace cg {

struct TextRun {
  std::string text;
  Color color;
  constexpr bool operator==(const TextRun&) const = default;
};

class RichText {
 public:
  // Runs in order; adjacent runs of the same colour are merged and empty ones dropped.
  static std::vector<TextRun> Parse(std::string_view text, Color baseColor);
  // The text with the accepted tags removed.
  static std::string Strip(std::string_view text);
  // "#RRGGBB" / "#RRGGBBAA" / a colour name; false when it is none of these.
  static bool ParseColor(std::string_view value, Color* out);
};

}  // namespace cg
