// TextureLibraryTest.cpp -- pictures painted on first need, once per painter.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/TextureLibrary.h"

namespace cg {
namespace {

TEST(TextureLibrary, APainterRunsAtTheFirstMissOnceAndNotBefore) {
  TextureLibrary::Clear();
  int painted = 0;
  auto paint = [&painted] {
    ++painted;
    TextureLibrary::Set("later/a", 1, 1, std::vector<std::uint8_t>(4, 255));
    TextureLibrary::Set("later/b", 1, 1, std::vector<std::uint8_t>(4, 0));
  };
  TextureLibrary::PaintLater("later", paint);
  TextureLibrary::PaintLater("later", paint);  // once per key
  ASSERT_TRUE(TextureLibrary::Set("now", 1, 1, std::vector<std::uint8_t>(4, 1)));
  EXPECT_NE(TextureLibrary::Find("now"), nullptr);
  EXPECT_FALSE(TextureLibrary::Contains("later/a"));
  EXPECT_EQ(painted, 0) << "a picture that is there, or asking whether one is, paints nothing";
  ASSERT_NE(TextureLibrary::Find("later/b"), nullptr);
  EXPECT_NE(TextureLibrary::Find("later/a"), nullptr);
  EXPECT_EQ(TextureLibrary::Find("unknown"), nullptr);
  EXPECT_EQ(painted, 1);
  TextureLibrary::PaintLater("later", paint);  // painted already: ignored
  EXPECT_EQ(TextureLibrary::Find("unknown"), nullptr);
  EXPECT_EQ(painted, 1);

  TextureLibrary::Clear();  // forgets painters too: the key may be given again
  TextureLibrary::PaintLater("later", paint);
  EXPECT_NE(TextureLibrary::Find("later/a"), nullptr);
  EXPECT_EQ(painted, 2);
  TextureLibrary::Clear();
}

}  // namespace
}  // namespace cg
