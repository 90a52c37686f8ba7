// MessageData.h -- the news answer: what to show, in which colours, and when to ask again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cg {

struct MessageData {
  std::int32_t updateTimeInterval = 0;  // ms until the next request
  std::int32_t slide = 0;               // this message's number, sent back as slideNum
  std::string titlePanelColor;          // "#RRGGBB" and the other colour forms
  std::int32_t titleFontSize = 0;
  std::string title;
  std::string messagePanelColor;
  std::int32_t messageFontSize = 0;
  std::string message;  // rich-text tags apply

  // Nullopt when the text is not a JSON object; missing or mistyped keys give 0 or empty.
  static std::optional<MessageData> FromJson(const std::string& text);
};

}  // namespace cg
