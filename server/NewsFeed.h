// NewsFeed.h -- what "/check_version_get_news" answers: update notices for given app versions
// and a cycle of news slides, read from the news file (format in server/NEWS_FORMAT.md), or a
// built-in welcome message without one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cg::server {

// One message as the game's news panel reads it (its MessageData record).
struct NewsMessage {
  std::int32_t updateTimeInterval = 60000;
  std::int32_t slide = 0;
  std::string titlePanelColor = "#1E3A5F";
  std::int32_t titleFontSize = 32;
  std::string title;
  std::string messagePanelColor = "#0F1F33";
  std::int32_t messageFontSize = 26;
  std::string message;
};

class NewsFeed {
 public:
  static constexpr std::int32_t kMinInterval = 1000;

  // The built-in welcome message.
  NewsFeed();
  // Reads a news file; throws std::runtime_error naming the file and what is wrong with it.
  static NewsFeed FromFile(const std::string& path);
  static NewsFeed FromJson(std::string_view text);  // throws std::runtime_error

  // An update notice for this version when one applies; otherwise the slide after
  // `lastSlide` (slides count from 1 and start over after the last).
  NewsMessage Answer(std::string_view version, std::int32_t lastSlide) const;
  // The answer in its JSON form, keys in the record's order.
  std::string AnswerJson(std::string_view version, std::int32_t lastSlide) const;

  // Compares dotted version texts part by part as numbers ("1.10" after "1.9"); a part that is
  // not a number compares as text.
  static int CompareVersions(std::string_view a, std::string_view b);

 private:
  struct Notice {
    std::vector<std::string> versions;  // exact matches
    std::string below;                  // and every version before this one, when set
    NewsMessage message;
  };
  std::vector<NewsMessage> slides_;
  std::vector<Notice> notices_;
};

}  // namespace cg::server
