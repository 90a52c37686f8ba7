// NewsFeedTest.cpp -- the news file: slides in order, update notices per version, defaults,
// and files that are refused with a reason.
#include <gtest/gtest.h>

#include "server/NewsFeed.h"

namespace cg::server {
namespace {

// The first slide sets no interval and takes the file's 30000, while the second brings its own
// 5000. The two update entries select versions in different ways, one by exact match and one by an
// upper bound.
constexpr const char* kNews = R"({
  "updateTimeInterval": 30000,
  "slides": [
    {"title": "One", "message": "First", "titlePanelColor": "#112233"},
    {"title": "Two", "message": "Second", "updateTimeInterval": 5000, "messageFontSize": 20}
  ],
  "updates": [
    {"versions": ["0.9.1"], "title": "Update", "message": "Please update"},
    {"below": "1.0.0", "title": "Old", "message": "Too old"}
  ]
})";

TEST(NewsFeed, CyclesSlidesAndServesNoticesPerVersion) {
  NewsFeed feed = NewsFeed::FromJson(kNews);
  struct Case {
    const char* version;
    int lastSlide;
    const char* title;
    int slide;
  };
  // lastSlide is the number of the slide shown last, counted from 1, and the answer is the one
  // after it: 1 gives slide 2, 2 wraps to 1, and -7 or 99 also start again at 1. A notice carries
  // slide 0. 0.9.1 fits both update entries and gets the first, so their order in the file
  // matters.
  for (Case c :
       {Case{"1.0.0", 0, "One", 1}, Case{"1.0.0", 1, "Two", 2}, Case{"1.0.0", 2, "One", 1},
        Case{"1.0.0", -7, "One", 1}, Case{"1.0.0", 99, "One", 1}, Case{"0.9.1", 1, "Update", 0},
        Case{"0.9.5", 0, "Old", 0}, Case{"1.10", 1, "Two", 2}}) {
    NewsMessage m = feed.Answer(c.version, c.lastSlide);
    EXPECT_EQ(m.title, c.title) << c.version << " " << c.lastSlide;
    EXPECT_EQ(m.slide, c.slide) << c.version << " " << c.lastSlide;
  }
  NewsMessage one = feed.Answer("1.0.0", 0);
  EXPECT_EQ(one.updateTimeInterval, 30000);  // the file's default
  EXPECT_EQ(one.titlePanelColor, "#112233");
  NewsMessage two = feed.Answer("1.0.0", 1);
  EXPECT_EQ(two.updateTimeInterval, 5000);
  EXPECT_EQ(two.messageFontSize, 20);

  // The record's keys in its own order.
  std::string text = feed.AnswerJson("1.0.0", 0);
  // Slide One sets no font sizes or message panel colour, so 32, 26 and #0F1F33 are the defaults
  // filled in.
  EXPECT_EQ(text, R"({"updateTimeInterval":30000,"slide":1,"titlePanelColor":"#112233",)"
                  R"("titleFontSize":32,"title":"One","messagePanelColor":"#0F1F33",)"
                  R"("messageFontSize":26,"message":"First"})");
}

TEST(NewsFeed, BuiltInWelcomeWithoutAFile) {
  NewsMessage m = NewsFeed().Answer("1.0.0", 0);
  EXPECT_EQ(m.slide, 1);
  EXPECT_FALSE(m.title.empty());
  EXPECT_GE(m.updateTimeInterval, NewsFeed::kMinInterval);
  // A file without slides is valid and falls back to the same welcome.
  EXPECT_EQ(NewsFeed::FromJson("{}").Answer("2", 5).title, m.title);
}

TEST(NewsFeed, RefusesBadFilesWithAReason) {
  for (const char* bad :
       {"", "[]", R"({"updateTimeInterval": 999})", R"({"slides": [{"updateTimeInterval": 10}]})",
        R"({"slides": {"title": "x"}})", R"({"slides": [{"title": 5}]})",
        R"({"updates": [{"title": "no versions"}]})", R"({"slides": [{"titleFontSize": 1.5}]})"}) {
    EXPECT_THROW(NewsFeed::FromJson(bad), std::runtime_error) << bad;
  }
  EXPECT_THROW(NewsFeed::FromFile("/nonexistent/news.json"), std::runtime_error);
}

TEST(NewsFeed, ComparesVersionsPartByPart) {
  // Parts compare as numbers, so 10 is above 9 although "1.10" sorts before "1.9" as text.
  EXPECT_LT(NewsFeed::CompareVersions("1.9", "1.10"), 0);
  // A missing part counts as zero.
  EXPECT_EQ(NewsFeed::CompareVersions("1.0", "1.0.0"), 0);
  EXPECT_GT(NewsFeed::CompareVersions("2", "1.99.99"), 0);
  EXPECT_LT(NewsFeed::CompareVersions("0.9.5", "1.0.0"), 0);
}

}  // namespace
}  // namespace cg::server
