// NewsFeed.cpp -- reading the news file and choosing the answer.
#include "server/NewsFeed.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace cg::server {

using Json = nlohmann::json;

namespace {

// Turns the text of a news file into slides and notices, then picks one message per request.
// FromFile hands the text to FromJson, which reads fields through IntField and TextField; a bad
// value ends the load through Bad with its place, such as slides[2]. Answer tries the notices in
// file order before the slides, and AnswerJson writes its choice as JSON. The caller's lastSlide
// carries the position in the cycle, so the feed keeps no state between requests.
[[noreturn]] void Bad(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// Only a missing key gives the fallback, which is not range-checked; a JSON null or 1.0 is present
// but not an integer, so it throws.
std::int32_t IntField(const Json& j, const char* key, std::int32_t fallback, std::int32_t min,
                      std::int32_t max, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number_integer()) Bad(where, std::string("\"") + key + "\" must be a whole number");
  // Read as 64 bits so that 3000000000 fails the range check instead of wrapping in the cast to 32
  // bits.
  std::int64_t v = it->get<std::int64_t>();
  if (v < min || v > max)
    Bad(where, std::string("\"") + key + "\" must be from " + std::to_string(min) + " to " +
                   std::to_string(max));
  return static_cast<std::int32_t>(v);
}

std::string TextField(const Json& j, const char* key, const std::string& fallback,
                      const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_string()) Bad(where, std::string("\"") + key + "\" must be a text");
  return it->get<std::string>();
}

// Title and message fall back to empty text, not to the defaults. The slide number is left for the
// caller to set.
NewsMessage ReadMessage(const Json& j, const NewsMessage& defaults, const std::string& where) {
  if (!j.is_object()) Bad(where, "must be an object");
  NewsMessage m = defaults;
  m.updateTimeInterval = IntField(j, "updateTimeInterval", defaults.updateTimeInterval,
                                  NewsFeed::kMinInterval, 86400000, where);
  m.titlePanelColor = TextField(j, "titlePanelColor", defaults.titlePanelColor, where);
  m.titleFontSize = IntField(j, "titleFontSize", defaults.titleFontSize, 1, 300, where);
  m.title = TextField(j, "title", "", where);
  m.messagePanelColor = TextField(j, "messagePanelColor", defaults.messagePanelColor, where);
  m.messageFontSize = IntField(j, "messageFontSize", defaults.messageFontSize, 1, 300, where);
  m.message = TextField(j, "message", "", where);
  return m;
}

}  // namespace

NewsFeed::NewsFeed() {
  NewsMessage welcome;
  welcome.slide = 1;
  welcome.title = "Welcome to Capital Guard";
  welcome.message =
      "Guard the capital against enemy aircraft. Register a name to join the world "
      "leaderboard.";
  // Answer indexes slides_ without checking for an empty list, so every feed must hold at least
  // one slide.
  slides_.push_back(welcome);
}

NewsFeed NewsFeed::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the news file " + path);
  std::stringstream text;
  text << in.rdbuf();
  try {
    return FromJson(text.str());
  } catch (const std::runtime_error& e) {
    throw std::runtime_error("news file " + path + ": " + e.what());
  }
}

NewsFeed NewsFeed::FromJson(std::string_view text) {
  // With exceptions off, a syntax error gives a discarded value, so it leaves as the same
  // std::runtime_error that FromFile catches to add the path.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) Bad("news", "not a JSON object");
  NewsMessage defaults;
  defaults.updateTimeInterval = IntField(j, "updateTimeInterval", defaults.updateTimeInterval,
                                         kMinInterval, 86400000, "news");
  NewsFeed feed;
  // The constructor put the welcome slide in; without this it would come before the file's own
  // slides.
  feed.slides_.clear();
  if (auto it = j.find("slides"); it != j.end()) {
    if (!it->is_array()) Bad("news", "\"slides\" must be an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      NewsMessage m = ReadMessage((*it)[i], defaults, "slides[" + std::to_string(i) + "]");
      // Numbered by position from 1, which is what Answer relies on to find the slide after
      // lastSlide.
      m.slide = static_cast<std::int32_t>(i + 1);
      feed.slides_.push_back(std::move(m));
    }
  }
  if (auto it = j.find("updates"); it != j.end()) {
    if (!it->is_array()) Bad("news", "\"updates\" must be an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& u = (*it)[i];
      std::string where = "updates[" + std::to_string(i) + "]";
      Notice n;
      n.message = ReadMessage(u, defaults, where);
      // Notices stand outside the cycle: a lastSlide of 0 makes Answer start at slide 1.
      n.message.slide = 0;
      if (auto v = u.find("versions"); v != u.end()) {
        if (!v->is_array()) Bad(where, "\"versions\" must be an array of texts");
        for (const Json& s : *v) {
          if (!s.is_string()) Bad(where, "\"versions\" must be an array of texts");
          n.versions.push_back(s.get<std::string>());
        }
      }
      n.below = TextField(u, "below", "", where);
      // An empty "versions" array counts as none, since such a notice could never match.
      if (n.versions.empty() && n.below.empty())
        Bad(where, "needs \"versions\" or \"below\" to say which versions it is for");
      feed.notices_.push_back(std::move(n));
    }
  }
  // Reached when "slides" is missing or empty; the welcome slide then takes the file's interval.
  if (feed.slides_.empty()) {
    NewsFeed builtin;
    builtin.slides_[0].updateTimeInterval = defaults.updateTimeInterval;
    feed.slides_ = builtin.slides_;
  }
  return feed;
}

// A missing part counts as 0, so "1.2" equals "1.2.0"; for "1.10" and "1.9" the first parts tie
// and 10 > 9 gives 1.
int NewsFeed::CompareVersions(std::string_view a, std::string_view b) {
  while (!a.empty() || !b.empty()) {
    auto take = [](std::string_view& s) {
      std::size_t dot = s.find('.');
      std::string_view part = s.substr(0, dot);
      s = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
      return part;
    };
    std::string_view pa = take(a), pb = take(b);
    unsigned long long na = 0, nb = 0;
    auto ra = std::from_chars(pa.data(), pa.data() + pa.size(), na);
    auto rb = std::from_chars(pb.data(), pb.data() + pb.size(), nb);
    // The whole part must be digits: "3b" stops at the b and an overflowing number sets ec, so
    // both compare as text.
    bool numA = pa.empty() || (ra.ec == std::errc() && ra.ptr == pa.data() + pa.size());
    bool numB = pb.empty() || (rb.ec == std::errc() && rb.ptr == pb.data() + pb.size());
    if (numA && numB) {
      if (na != nb) return na < nb ? -1 : 1;
    } else if (int c = pa.compare(pb); c != 0) {
      return c < 0 ? -1 : 1;
    }
  }
  return 0;
}

NewsMessage NewsFeed::Answer(std::string_view version, std::int32_t lastSlide) const {
  for (const Notice& n : notices_) {
    bool listed = false;
    for (const std::string& v : n.versions)
      listed = listed || v == version;
    // The first matching notice wins. With below "1.2", version "1.1.9" matches and "1.2" does
    // not.
    if (listed || (!n.below.empty() && CompareVersions(version, n.below) < 0)) return n.message;
  }
  const auto count = static_cast<std::int64_t>(slides_.size());
  // With 3 slides, 0 gives 1, 2 gives 3, and 3, -1 or 9 start over at 1.
  std::int64_t next = lastSlide >= 0 && lastSlide < count ? lastSlide + 1 : 1;
  return slides_[static_cast<std::size_t>(next - 1)];
}

std::string NewsFeed::AnswerJson(std::string_view version, std::int32_t lastSlide) const {
  NewsMessage m = Answer(version, lastSlide);
  // A plain nlohmann::json would sort the keys by name; this type keeps the order of insertion.
  nlohmann::ordered_json j;
  j["updateTimeInterval"] = m.updateTimeInterval;
  j["slide"] = m.slide;
  j["titlePanelColor"] = m.titlePanelColor;
  j["titleFontSize"] = m.titleFontSize;
  j["title"] = m.title;
  j["messagePanelColor"] = m.messagePanelColor;
  j["messageFontSize"] = m.messageFontSize;
  j["message"] = m.message;
  return j.dump();
}

}  // namespace cg::server
