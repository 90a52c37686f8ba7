// NewsTest.cpp -- the version label, the news polling and the box laid out to its message.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "OnlineMenu.h"
#include "platform/core/Log.h"
#include "platform/io/DeviceInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/StartMenuOnline.h"

namespace cg_test {
namespace {

using P = StartMenuOnlinePaths;

// Builds the body in plain JSON and repeats the slide number in the title, so slide 4 reads News 4
// on screen.
std::string News(int slide, int interval, const std::string& message,
                 const std::string& titleColor = "#335533") {
  nlohmann::ordered_json j;
  j["updateTimeInterval"] = interval;
  j["slide"] = slide;
  j["titlePanelColor"] = titleColor;
  j["titleFontSize"] = 18;
  j["title"] = "News " + std::to_string(slide);
  j["messagePanelColor"] = "#10101080";
  j["messageFontSize"] = 16;
  j["message"] = message;
  return j.dump();
}

TEST(HexToColorTest, ReadsTheHtmlFormsAndFallsBackToWhite) {
  struct Case {
    const char* hex;
    Color expected;
    bool error;
  };
  // Short forms double each digit: F80 is read as FF8800, and hex 88 is 136. A fourth digit is
  // alpha, so #FF00 is yellow with alpha 0, while five digits fit no form.
  const Case cases[] = {
      {"#FF8000", Color(1, 128 / 255.0f, 0, 1), false},
      {"#ff800080", Color(1, 128 / 255.0f, 0, 128 / 255.0f), false},
      {"#F80", Color(1, 136 / 255.0f, 0, 1), false},
      {"#F808", Color(1, 136 / 255.0f, 0, 136 / 255.0f), false},
      {"#GG0000", Color::white(), true},
      {"FF0000", Color::white(), true},
      {"#FF00", Color(1, 1, 0, 0), false},
      {"#FF000", Color::white(), true},
      {"red", Color::white(), true},
      {"", Color::white(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    // Each case gets a new capture, so an error logged for one colour cannot satisfy the next.
    LogCapture log;
    Color got = MessagePanel::HexToColor(c.hex);
    EXPECT_NEAR(got.r, c.expected.r, 1e-6);
    EXPECT_NEAR(got.g, c.expected.g, 1e-6);
    EXPECT_NEAR(got.b, c.expected.b, 1e-6);
    EXPECT_NEAR(got.a, c.expected.a, 1e-6);
    // White is also a colour a valid string can give, so the colour alone would not prove a
    // rejection; the log does. For accepted forms the same check demands that the message is
    // absent.
    EXPECT_EQ(
        log.Contains(LogLevel::Error, std::string("Invalid hexadecimal color format: ") + c.hex),
        c.error);
  }
}

class NewsTest : public ::testing::Test {
 protected:
  NewsTest() : menu({.userName = "Tester", .id = 7}) {}
  // The news goes out as plain JSON, unlike the enciphered list of the leaderboard. The function
  // is called anew for each request, so the reply can depend on what was sent.
  void Serve(std::function<std::string(const SeenRequest&)> answer) {
    menu.script.Set("/check_version_get_news", [answer](const SeenRequest& r) {
      return Reply{200, "OK", answer(r)};
    });
  }
  std::size_t Asked() { return menu.server.RequestsTo("/check_version_get_news").size(); }
  OnlineMenu menu;
};

TEST_F(NewsTest, PollsEveryIntervalSendsTheVersionAndTheLastSlideAndShowsTheMessage) {
  Serve([](const SeenRequest&) { return News(4, 2000, "Hello"); });
  menu.Step();
  EXPECT_EQ(menu.TextAt(OnlineMenu::NewsAt(P::version)), "v" + AppVersion());
  // The first step moved the clock 17 ms, so this frame runs at 17 + 4900 = 4917 ms, short of the
  // 5000 ms interval; the 200 ms further down carry it past.
  menu.Wait(4900);
  EXPECT_EQ(Asked(), 0u);
  EXPECT_FALSE(menu.Shown(OnlineMenu::NewsAt(P::messageBox)));
  menu.Wait(200);
  ASSERT_TRUE(menu.WaitForRequests("/check_version_get_news", 1));
  auto first = menu.server.RequestsTo("/check_version_get_news")[0];
  EXPECT_EQ(first.method, "GET");
  EXPECT_EQ(first.body, R"({"version":")" + AppVersion() + R"(","slideNum":0})");
  // The server has seen the request by now, but the answer may still be on its way, so the box can
  // need further frames.
  ASSERT_TRUE(menu.StepUntil([&] { return menu.Shown(OnlineMenu::NewsAt(P::messageBox)); }));
  EXPECT_EQ(menu.TextAt(OnlineMenu::NewsAt("News/MassageBox/MessageText")), "Hello");
  EXPECT_EQ(menu.TextAt(OnlineMenu::NewsAt("News/MassageBox/TitleArea/TitleText")), "News 4");
  EXPECT_EQ(menu.news->updateInterval, 2000);
  Color messageArea = menu.news->panelImage_1->color;
  EXPECT_NEAR(messageArea.a, 128 / 255.0f, 1e-6);

  // The timer took the old interval; the answer's applies from the restart after that tick.
  menu.Wait(5000);
  ASSERT_TRUE(menu.WaitForRequests("/check_version_get_news", 2));
  EXPECT_EQ(menu.server.RequestsTo("/check_version_get_news")[1].body,
            R"({"version":")" + AppVersion() + R"(","slideNum":4})");
  // The timer now runs on 2000 ms: 1900 falls short and the next 200 go past it.
  menu.Wait(1900);
  EXPECT_EQ(Asked(), 2u);
  menu.Wait(200);
  EXPECT_TRUE(menu.WaitForRequests("/check_version_get_news", 3));
}

TEST_F(NewsTest, AnAnswerWithoutAnIntervalDoesNotMakeThePanelAskEveryFrame) {
  Serve([](const SeenRequest&) { return R"({"slide":1,"message":"no interval"})"; });
  menu.Wait(5000);
  // curSlide changes when the answer is applied; a request seen by the server would not be enough
  // to check the interval.
  ASSERT_TRUE(menu.StepUntil([&] { return menu.news->curSlide == 1; }));
  EXPECT_EQ(menu.news->updateInterval, 1000);
  menu.Wait(5000);  // the tick that restarts the timer with the new interval
  ASSERT_TRUE(menu.WaitForRequests("/check_version_get_news", 2));
  // 50 frames at 17 ms make 850 ms, below the 1000 ms interval, so another request here would mean
  // a timer that fires too early.
  for (int i = 0; i < 50; ++i)
    menu.Step();  // under a second of frames
  EXPECT_EQ(Asked(), 2u);
}

TEST_F(NewsTest, TheBoxGrowsDownwardsByTheMessageHeight) {
  RectTransform& rect = *menu.news->panelRect;
  menu.Step();
  const Vector2 startSize = menu.news->startSize;
  const Vector2 startPosition = menu.news->startPosition;
  std::string longMessage;
  for (int i = 0; i < 12; ++i)
    longMessage += "A line of news about the war and the world leaderboard. ";
  // Long first, then short: if the second layout built on the first one's result and not on the
  // start values, the position would drift.
  for (const std::string& message : {longMessage, std::string("Short.")}) {
    SCOPED_TRACE(message.size());
    menu.news->SetMessage("#000000", 18, "T", "#000000", 16, message);
    const float h = menu.news->messageText->PreferredHeight();
    EXPECT_GT(h, 0.0f);
    EXPECT_FLOAT_EQ(rect.rect().height, h);
    EXPECT_FLOAT_EQ(rect.rect().width, startSize.x);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, startPosition.x);
    // A height of 40 puts the anchored position 20 below the start.
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, startPosition.y - 0.5f * h);
    if (message.size() > 100)
      EXPECT_GT(h, startSize.y);
    else
      EXPECT_LT(h, startSize.y);
  }
}

TEST_F(NewsTest, AnswersAreIgnoredWhileTheContainerIsHiddenAndFailuresKeepTheLastMessage) {
  Serve([](const SeenRequest&) { return News(3, 3000, "Hidden"); });
  menu.onlineScreen->SetActive(false);
  menu.Wait(5000);
  ASSERT_TRUE(menu.WaitForRequests("/check_version_get_news", 1));
  // Without this wait the checks below could pass before the answer had arrived.
  ASSERT_TRUE(menu.Settle());  // the answer came while the container was hidden
  EXPECT_EQ(menu.news->curSlide, 0);
  EXPECT_EQ(menu.news->updateInterval, 5000);
  EXPECT_FALSE(menu.Find(OnlineMenu::NewsAt(P::messageBox)).activeSelf());

  menu.onlineScreen->SetActive(true);
  // A JSON array is valid but carries no slide field, so curSlide has to stay 0 even though the
  // box is shown.
  Serve([](const SeenRequest&) { return std::string("[1,2]"); });  // not an object
  menu.Wait(5000);
  ASSERT_TRUE(menu.StepUntil([&] { return menu.Shown(OnlineMenu::NewsAt(P::messageBox)); }));
  EXPECT_EQ(menu.news->curSlide, 0);

  Serve([](const SeenRequest&) { return News(5, 3000, "Shown"); });
  menu.Wait(5000);
  ASSERT_TRUE(menu.StepUntil([&] { return menu.news->curSlide == 5; }));
  menu.script.Set("/check_version_get_news", [](const SeenRequest&) {
    return Reply{500, "Internal Server Error", ""};
  });
  // WaitForRequests goes on stepping 17 ms a frame, so the poll still comes if the running timer
  // was started with a longer interval.
  menu.Wait(3000);
  ASSERT_TRUE(menu.WaitForRequests("/check_version_get_news", 4));
  ASSERT_TRUE(menu.Settle());
  EXPECT_EQ(menu.TextAt(OnlineMenu::NewsAt("News/MassageBox/MessageText")), "Shown");
  EXPECT_EQ(menu.news->updateInterval, 3000);
}

}  // namespace
}  // namespace cg_test
