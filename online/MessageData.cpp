// MessageData.cpp -- reading the news answer.
#include "online/MessageData.h"

#include <nlohmann/json.hpp>

#include "online/JsonFields.h"

namespace cg {

// Turns the answer text into a MessageData without throwing on malformed JSON: a failed parse
// gives a discarded value, which is not an object, so one test covers both cases.
std::optional<MessageData> MessageData::FromJson(const std::string& text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  // Stricter than online::NumberAt: a number written as a text, such as "5000", gives 0. Fractions
  // are dropped and values beyond int32 saturate.
  auto number = [&](const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_number() ? online::TruncToInt32(it->get<double>()) : 0;
  };
  auto textAt = [&](const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  MessageData m;
  m.updateTimeInterval = number("updateTimeInterval");
  m.slide = number("slide");
  m.titlePanelColor = textAt("titlePanelColor");
  m.titleFontSize = number("titleFontSize");
  m.title = textAt("title");
  m.messagePanelColor = textAt("messagePanelColor");
  m.messageFontSize = number("messageFontSize");
  m.message = textAt("message");
  return m;
}

}  // namespace cg
