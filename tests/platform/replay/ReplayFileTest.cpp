// ReplayFileTest.cpp -- a replay file reads back exactly what was written, and a file that is
// foreign, truncated, damaged or of another game version is refused with a reason naming that.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "platform/replay/ReplayFile.h"

namespace cg {
namespace {

// Every kind of thing a frame can hold, with values that test the delta coding: a step that
// changes back and forth (one a counter tick, one not a whole nanosecond), the screen resized,
// the clock going backwards, every input kind, and answers with and without a body.
Replay SampleReplay() {
  Replay r;
  r.gameVersion = "1.0.0 (abc)";
  r.start.seed = 0xfeedfacecafebeefull;
  r.start.scene = "MainScene";
  r.start.sky = "night";
  r.start.keyFingerprints = "saveKey=0123456789ab";
  r.start.files = {{"gameData.xml", std::string("<x>\0\xff</x>", 9)}, {"playerData.xml", ""}};

  ReplayFrame prelude;
  prelude.screenWidth = 1280;
  prelude.screenHeight = 720;
  prelude.clock = {{false, 1798761600000}, {true, -120}};
  r.frames.push_back(prelude);

  ReplayFrame a = prelude;
  a.step = 0.016667123;  // a counter's ticks in nanoseconds
  a.clock = {{false, 1798761600017}, {false, 1798761599990}};
  a.input = {InputEvent::KeyChange(KeyCode::Space, true),
             InputEvent::ButtonChange(0, true),
             InputEvent::PointerMove(Vector2(640.5f, -3.25f)),
             InputEvent::AxisDelta("Mouse X", -0.1f),
             InputEvent::Finger(2, TouchPhase::Canceled, Vector2(1, 2)),
             InputEvent::Typed("Zoë\n")};
  a.requests = {{1, "GET", "/ping"}, {2, "PUT", "/send_user_data"}};
  a.randomCheck = 0x0123456789abcdefull;
  r.frames.push_back(a);

  ReplayFrame b;
  b.step = 1.0 / 60.0;  // not a whole number of nanoseconds
  b.screenWidth = 640;
  b.screenHeight = 360;
  b.fullScreen = true;
  b.soundPaused = true;
  b.touchScreen = true;
  b.answers = {{2, 404, "", "HTTP/1.1 404 Not Found"}, {1, 200, std::string(3000, 'x'), ""}};
  r.frames.push_back(b);

  ReplayFrame c = b;  // all as before: one byte
  c.answers.clear();
  c.requests = {{7, "GET", "/json"}};
  r.frames.push_back(c);
  return r;
}

void ExpectSameFrames(const Replay& a, const Replay& b) {
  ASSERT_EQ(a.frames.size(), b.frames.size());
  for (std::size_t i = 0; i < a.frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const ReplayFrame& x = a.frames[i];
    const ReplayFrame& y = b.frames[i];
    EXPECT_EQ(std::bit_cast<std::uint64_t>(x.step), std::bit_cast<std::uint64_t>(y.step));
    EXPECT_EQ(x.screenWidth, y.screenWidth);
    EXPECT_EQ(x.screenHeight, y.screenHeight);
    EXPECT_EQ(x.fullScreen, y.fullScreen);
    EXPECT_EQ(x.soundPaused, y.soundPaused);
    EXPECT_EQ(x.touchScreen, y.touchScreen);
    EXPECT_EQ(x.clock, y.clock);
    ASSERT_EQ(x.input.size(), y.input.size());
    for (std::size_t k = 0; k < x.input.size(); ++k) {
      const InputEvent& e = x.input[k];
      const InputEvent& f = y.input[k];
      EXPECT_EQ(e.kind, f.kind);
      EXPECT_EQ(e.key, f.key);
      EXPECT_EQ(e.number, f.number);
      EXPECT_EQ(e.down, f.down);
      EXPECT_EQ(e.phase, f.phase);
      EXPECT_EQ(e.position.x, f.position.x);
      EXPECT_EQ(e.position.y, f.position.y);
      EXPECT_EQ(e.value, f.value);
      EXPECT_EQ(e.text, f.text);
    }
    EXPECT_EQ(x.requests, y.requests);
    EXPECT_EQ(x.answers, y.answers);
    EXPECT_EQ(x.randomCheck, y.randomCheck);
  }
}

TEST(ReplayFileTest, ReadsBackEveryFieldExactly) {
  const Replay written = SampleReplay();
  const std::string file = EncodeReplay(written);
  Replay read;
  std::string error;
  ASSERT_TRUE(DecodeReplay(file, &read, &error, written.gameVersion)) << error;
  EXPECT_EQ(read.gameVersion, written.gameVersion);
  EXPECT_EQ(read.start.seed, written.start.seed);
  EXPECT_EQ(read.start.scene, written.start.scene);
  EXPECT_EQ(read.start.sky, written.start.sky);
  EXPECT_EQ(read.start.keyFingerprints, written.start.keyFingerprints);
  EXPECT_EQ(read.start.files, written.start.files);
  ExpectSameFrames(written, read);
}

TEST(ReplayFileTest, TheEncoderGivesTheFileSoFarAndTheFrameUnderWay) {
  const Replay r = SampleReplay();
  ReplayEncoder encoder(r.start, r.gameVersion);
  for (std::size_t i = 0; i + 1 < r.frames.size(); ++i)
    encoder.Add(r.frames[i]);
  EXPECT_EQ(encoder.File(&r.frames.back()), EncodeReplay(r));
  // Asking for the file changes nothing: the last frame can still be added.
  encoder.Add(r.frames.back());
  EXPECT_EQ(encoder.File(), EncodeReplay(r));
}

TEST(ReplayFileTest, RefusesWhatIsNotAnIntactReplayOfThisVersion) {
  const Replay r = SampleReplay();
  const std::string good = EncodeReplay(r);
  std::string otherVersion = good;
  otherVersion.replace(otherVersion.find("1.0.0 (abc)"), 11, "1.0.1 (abc)");
  std::string flipped = good;
  flipped[good.size() - 20] ^= 0x40;
  std::string sizeLies = good;  // the payload size field, just after the version text
  sizeLies[good.find("(abc)") + 5] ^= 0x01;
  struct Case {
    const char* what;
    std::string file;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"empty", "", "not a Capital Guard replay"},
      {"foreign", "{\"scene\": \"MainScene\"}", "not a Capital Guard replay"},
      {"head cut", good.substr(0, 14), "truncated"},
      {"stream cut", good.substr(0, good.size() - 100),
       "truncated (" + std::to_string(good.size() - 100)},
      {"bytes added", good + "x", "damaged"},
      {"byte flipped", flipped, "damaged (its checksum"},
      {"size field", sizeLies, "damaged"},
      {"other version", otherVersion, "recorded by Capital Guard 1.0.1 (abc), this is 1.0.0 (abc)"},
  };
  for (const Case& c : cases) {
    Replay out;
    std::string error;
    EXPECT_FALSE(DecodeReplay(c.file, &out, &error, r.gameVersion)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(ReplayFileTest, RefusesSaveNamesThatAreNotPlainNames) {
  for (const char* name : {"../gameData.xml", "/etc/passwd", "a/b", "..", "", "a b"}) {
    Replay r = SampleReplay();
    r.start.files = {{name, "x"}};
    Replay out;
    std::string error;
    EXPECT_FALSE(DecodeReplay(EncodeReplay(r), &out, &error)) << name;
    EXPECT_NE(error.find("not a plain name"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace cg
