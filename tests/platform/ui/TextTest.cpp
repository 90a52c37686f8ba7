// TextTest.cpp -- rich-text colour runs, wrapping and preferred height, the font atlas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace cg {
namespace {

// Checks text handling stage by stage. RichText::Parse turns a tagged string into coloured runs,
// Font supplies metrics and atlas glyphs, TextLayout places the glyphs of the runs in lines inside
// a rect, and the Text widget reports a preferred height from its string, font size and width.
// Only LabelTest needs the UI fixture. Several tests use Font::Default(), so expectations are
// taken from measured values, or from a version read just before, and not from fixed numbers.
constexpr const char* kNoRasteriser = "built without platform/ui/ui.cmake (font and stb_truetype)";
const Color kBase{0.5f, 0.5f, 0.5f, 1.0f};
const Color kRed{1, 0, 0, 1};
// Hex 80 is 128 of 255, slightly more than a half. Runs are compared for equality, so 0.5 would
// not match.
const Color kGreenHalf{0, 1, 0, 128 / 255.0f};

// An input and the runs it should give on top of kBase. Neighbouring pieces of one colour are
// expected as a single run.
struct RunCase {
  std::string text;
  std::vector<TextRun> runs;
};

TEST(RichTextTest, ColourTagsSplitIntoRunsAndMalformedTagsStayText) {
  // Colour tags nest: closing the inner one returns to the outer red, not to the base. Tags such
  // as b and size vanish without splitting a run, so "bold big" stays whole. In the last case </i>
  // does not match the open b and stays as text, while the b pair is removed.
  const RunCase cases[] = {
      {"plain", {{"plain", kBase}}},
      {"", {}},
      {"Score <color=#FF0000>-1</color> left", {{"Score ", kBase}, {"-1", kRed}, {" left", kBase}}},
      {"<color=#00FF0080>half</color>", {{"half", kGreenHalf}}},
      {"<color=#ff0000>a<color=#00ff0080>b</color>c</color>d",
       {{"a", kRed}, {"b", kGreenHalf}, {"c", kRed}, {"d", kBase}}},
      {"<color=red>named</color>", {{"named", kRed}}},
      {"<color=#FF0000>open to the end", {{"open to the end", kRed}}},
      {"<b>bold</b> <size=20>big</size>", {{"bold big", kBase}}},
      // Malformed: shown exactly as written.
      {"<color=#FF00>x</color>", {{"<color=#FF00>x</color>", kBase}}},
      {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kBase}}},
      {"a </color> b", {{"a </color> b", kBase}}},
      {"1 < 2 and 3 > 2", {{"1 < 2 and 3 > 2", kBase}}},
      {"<colour=#FF0000>x", {{"<colour=#FF0000>x", kBase}}},
      {"<color=#FF0000", {{"<color=#FF0000", kBase}}},
      {"<b>x</i></b>", {{"x</i>", kBase}}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RichText::Parse(c.text, kBase), c.runs);
  }
  EXPECT_EQ(RichText::Strip("Hi <color=#123456>there</color>!"), "Hi there!");
}

TEST(RichTextTest, TagAlphaFollowsTheLabelAlpha) {
  // Six hex digits carry no alpha, so the run takes the label's 0.5 and fades along with the rest
  // of the text.
  auto runs = RichText::Parse("<color=#FF0000>x</color>", Color(1, 1, 1, 0.5f));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
}

TEST(FontTest, BuiltInFontHasMetricsGlyphsAndAGrowingAtlas) {
  Font& f = Font::Default();
  ASSERT_TRUE(f.rasterizes()) << kNoRasteriser;
  EXPECT_TRUE(f.HasGlyph(U'A'));
  EXPECT_TRUE(f.HasGlyph(U'\u0416'));  // Cyrillic
  EXPECT_GT(f.Ascent(20), 10.0f);
  EXPECT_GT(f.LineHeight(20), f.Ascent(20) + f.Descent(20) - 0.01f);
  EXPECT_GT(f.Metrics(U'W', 20).advance, f.Metrics(U'i', 20).advance);
  // A negative value pulls the V closer to the A.
  EXPECT_LT(f.Kerning(U'A', U'V', 40), 0.0f);

  std::uint64_t before = f.version();
  // The version rises only if this glyph is not in the atlas yet. Drawing Q at size 37 earlier in
  // the same process could make the check below fail.
  AtlasGlyph g = f.Glyph(U'Q', 37.0f);
  EXPECT_GT(g.width, 0);
  EXPECT_GT(f.version(), before);
  before = f.version();
  AtlasGlyph again = f.Glyph(U'Q', 37.2f);  // same whole pixel size: cached
  EXPECT_EQ(again.x, g.x);
  EXPECT_EQ(f.version(), before);
  // The glyph's pixels are in the atlas.
  int ink = 0;
  // The atlas is stored row by row, atlasWidth values to a row. Each pixel of the glyph's box with
  // a value above 128 adds one to ink.
  for (int y = g.y; y < g.y + g.height; ++y)
    for (int x = g.x; x < g.x + g.width; ++x)
      ink += f.atlasPixels()[y * f.atlasWidth() + x] > 128;
  EXPECT_GT(ink, 20);
  // A space has nothing to draw, so a width of zero is a normal result.
  EXPECT_EQ(f.Glyph(U' ', 20).width, 0);
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksOverlongWords) {
  Font& f = Font::Default();
  TextLayoutSettings s;
  s.pixelSize = 20;
  float word = TextLayout::PreferredWidth(f, "word", s);
  // Derived from the measured word so that the font's real widths do not matter: 2.5 words leave
  // room for two words and the space between them, but not for three.
  s.wrapWidth = word * 2.5f;
  auto layout =
      TextLayout::Layout(f, {{"word word word", Color::white()}}, s, Rect(0, 0, s.wrapWidth, 200));
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[0].endByte, 10);  // "word word " then "word"
  // The space at the break belongs to the first line's bytes, which is why endByte is 10 and not
  // 9, but it is left out of the line's width.
  EXPECT_NEAR(layout.lines[0].width, TextLayout::PreferredWidth(f, "word word", s), 0.01f);
  // Upper-left: the first baseline sits one ascent below the top.
  EXPECT_NEAR(layout.lines[0].baseline, 200 - f.Ascent(20), 1.0f);
  // y points up, so a lower line has the smaller baseline.
  EXPECT_LT(layout.lines[1].baseline, layout.lines[0].baseline);

  s.wrapWidth = word * 0.5f;  // narrower than any word: the word itself breaks
  auto narrow = TextLayout::Layout(f, {{"word", Color::white()}}, s, Rect(0, 0, s.wrapWidth, 200));
  EXPECT_GE(narrow.lines.size(), 2u);
  // Empty text takes no height at all, not that of one blank line.
  EXPECT_EQ(TextLayout::PreferredHeight(f, "", s), 0.0f);
}

// On a scaled canvas a label's pixel size is fractional; its glyphs are drawn at the whole size
// and lines are measured at it, so a line that fits its width stays inside it.
TEST(TextLayoutTest, LinesAtAFractionalSizeWrapInsideTheirWidth) {
  ASSERT_TRUE(Font::Default().rasterizes()) << kNoRasteriser;
  Font& f = Font::Default();
  TextLayoutSettings s;
  s.pixelSize = 17.5f;
  const std::string text = "Hold SPACE and move the mouse to turn the view";
  s.wrapWidth = TextLayout::PreferredWidth(f, text, s) + 1.0f;
  auto layout = TextLayout::Layout(f, {{text, Color::white()}}, s, Rect(0, 0, s.wrapWidth, 100));
  ASSERT_EQ(layout.lines.size(), 1u);
  for (const GlyphQuad& g : layout.glyphs)
    EXPECT_LE(g.rect.xMax(), s.wrapWidth + 1.0f);
  s.wrapWidth -= 30.0f;  // a word less fits
  EXPECT_EQ(
      TextLayout::Layout(f, {{text, Color::white()}}, s, Rect(0, 0, s.wrapWidth, 100)).lines.size(),
      2u);
}

TEST(TextLayoutTest, GlyphsCarryTheirRunColoursAndAlignment) {
  Font& f = Font::Default();
  TextLayoutSettings s;
  s.pixelSize = 24;
  s.alignment = TextAnchor::MiddleRight;
  ASSERT_TRUE(f.rasterizes()) << kNoRasteriser;
  std::vector<TextRun> runs = RichText::Parse("ab<color=#FF0000>cd</color>", Color::white());
  auto layout = TextLayout::Layout(f, runs, s, Rect(100, 100, 300, 80));
  ASSERT_EQ(layout.glyphs.size(), 4u);
  EXPECT_EQ(layout.glyphs[0].color, Color::white());
  EXPECT_EQ(layout.glyphs[3].color, kRed);
  // Byte positions count in the text without its tags: d is byte 3 of "abcd".
  EXPECT_EQ(layout.glyphs[3].byteIndex, 3);
  // The rect starts at 100 and is 300 wide, so its right edge is at 400.
  EXPECT_NEAR(layout.lines[0].left + layout.lines[0].width, 400.0f, 1.0f);  // right-aligned
  for (const GlyphQuad& g : layout.glyphs) {
    EXPECT_GT(g.rect.y, 100.0f);
    EXPECT_LT(g.rect.yMax(), 180.0f);
  }
  // Carets: one per character boundary, the last at the end of the text.
  EXPECT_NEAR(layout.CaretPosition(4).x, layout.lines[0].left + layout.lines[0].width, 1.0f);
  // Four characters have five caret positions, 0 to 4.
  EXPECT_LT(layout.CaretPosition(0).x, layout.CaretPosition(1).x);
}

class LabelTest : public UiFixture {};

TEST_F(LabelTest, PreferredHeightGrowsWithTheTextAtAFixedWidth) {
  GameObject& go = Widget(*canvasObject, "Label", 0, 0, 200, 30);
  Text& t = go.AddComponent<Text>();
  t.fontSize = 20;
  t.text = "";
  EXPECT_EQ(t.PreferredHeight(), 0.0f);
  t.text = "One line";
  float one = t.PreferredHeight();
  EXPECT_NEAR(one, Font::Default().LineHeight(20), 0.01f);
  t.text = "A longer text that cannot fit in two hundred units of width at all";
  float many = t.PreferredHeight();
  // Only a lower bound of three lines, since the exact number depends on the font's widths.
  EXPECT_GE(many, 3 * one - 0.01f);
  t.text = "<color=#FF0000>One line</color>";  // tags take no room
  EXPECT_FLOAT_EQ(t.PreferredHeight(), one);
  t.text = "One\nline";
  EXPECT_NEAR(t.PreferredHeight(), 2 * one, 0.01f);
  // Wider label, fewer lines; no wrapping at all, one line per "\n".
  go.GetComponent<RectTransform>()->sizeDelta.x = 2000;
  t.text = "A longer text that cannot fit in two hundred units of width at all";
  EXPECT_NEAR(t.PreferredHeight(), one, 0.01f);
  // Measured in canvas units: a bigger screen does not change it.
  Screen::State().width = 2560;
  Screen::State().height = 1440;
  // The canvas scale is 2 now, so a height left in pixels would come out at about twice this.
  EXPECT_NEAR(t.PreferredHeight(), one, 0.01f);
}

}  // namespace
}  // namespace cg
