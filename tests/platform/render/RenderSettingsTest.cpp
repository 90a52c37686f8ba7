// RenderSettingsTest.cpp -- line strips, graphics levels, global shader values and PNG output.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Shader.h"
#include "tests/support/Picture.h"

namespace cg {
namespace {

// Checks that line strips, graphics levels, global shader floats and PNG files hand back the
// values put into them, and that bad indices, levels and sizes change nothing or are refused. The
// quality, screen and shader values are static state shared by the whole process, so the tests
// that write them reset or clear them at their end. The PNG test goes through a file in the temp
// directory and removes it.
TEST(LineRendererTest, PointsAreLocalUnlessWorldSpace) {
  World world;
  Scene& scene = world.CreateActiveScene("Test");
  GameObject& go = scene.CreateObject("Sight");
  go.transform().SetPosition({10, 0, 0});
  go.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  LineRenderer& line = go.AddComponent<LineRenderer>();
  line.SetPositionCount(3);
  line.SetPosition(1, {0, 0, 5});
  line.SetPosition(2, {0, 1, 0});
  EXPECT_EQ(line.positionCount(), 3);
  EXPECT_EQ(line.GetPosition(0), Vector3::zero());
  // The turn of 90 degrees about Y takes local (0, 0, 5) to (5, 0, 0); the object's x of 10 makes
  // that 15.
  Vector3 w = line.WorldPosition(1);
  EXPECT_NEAR(w.x, 15.0f, 1e-4f);
  EXPECT_NEAR(w.z, 0.0f, 1e-4f);
  // The stored point now counts as a world point, so the object's position and turn no longer
  // apply.
  line.useWorldSpace = true;
  EXPECT_EQ(line.WorldPosition(1), Vector3(0, 0, 5));

  LogCapture logs;
  // With three points the valid indices are 0 to 2. Each bad index logs one warning and does not
  // grow the strip.
  line.SetPosition(3, {1, 1, 1});
  line.SetPosition(-1, {1, 1, 1});
  EXPECT_EQ(line.positionCount(), 3);
  EXPECT_EQ(logs.Count(LogLevel::Warning), 2u);

  line.startWidth = 1.0f;
  line.endWidth = 3.0f;
  line.startColor = Color::black();
  line.endColor = Color::white();
  // Halfway along: 1 + 0.5 x (3 - 1) = 2.
  EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 2.0f);
  EXPECT_FLOAT_EQ(line.ColorAt(1.0f).r, 1.0f);
  // A negative count is taken as an empty strip.
  line.SetPositionCount(-4);
  EXPECT_EQ(line.positionCount(), 0);
}

TEST(QualitySettingsTest, LevelsSetTheirRowAndOutOfRangeChangesNothing) {
  // Setting a level also writes vSyncCount into the shared screen state, so that is saved here and
  // put back at the end.
  ScreenState saved = Screen::State();
  struct Row {
    int vsync, lights;
    ShadowQuality shadows;
    int msaa;
    AnisotropicFiltering aniso;
    int budget, mip;
  } rows[] = {
      {0, 0, ShadowQuality::Disable, 0, AnisotropicFiltering::Disable, 0, 2},
      {0, 1, ShadowQuality::HardOnly, 0, AnisotropicFiltering::Disable, 0, 1},
      {0, 1, ShadowQuality::All, 2, AnisotropicFiltering::Enable, 32, 0},
      {1, 1, ShadowQuality::All, 2, AnisotropicFiltering::Enable, 32, 0},
  };
  for (int level = 0; level < 4; ++level) {
    QualitySettings::SetQualityLevel(level);
    const Row& r = rows[level];
    EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
    EXPECT_EQ(QualitySettings::vSyncCount(), r.vsync);
    EXPECT_EQ(Screen::State().vSyncCount, r.vsync);
    EXPECT_EQ(QualitySettings::pixelLightCount(), r.lights);
    EXPECT_EQ(QualitySettings::shadows(), r.shadows);
    EXPECT_EQ(QualitySettings::antiAliasing(), r.msaa);
    EXPECT_EQ(QualitySettings::anisotropicFiltering(), r.aniso);
    EXPECT_EQ(QualitySettings::particleRaycastBudget(), r.budget);
    EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), r.mip);
  }
  // Levels run from 0 to 3, so 7 is ignored and the loop's last level stays.
  QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
  EXPECT_EQ(QualitySettings::names()[1], "Medium");
  // 3 is not taken as a sample count; the 2 set by the last level remains.
  QualitySettings::SetAntiAliasing(3);
  EXPECT_EQ(QualitySettings::antiAliasing(), 2);
  Screen::State() = saved;
  QualitySettings::State() = QualityState();
}

TEST(ShaderTest, GlobalFloatsByName) {
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_NeverSet"), 0.0f);
  Shader::SetGlobalFloat("_SkyShaderUvX", 0.25f);
  // The later value replaces the earlier one under the same name.
  Shader::SetGlobalFloat("_SkyShaderUvX", 0.5f);
  std::string name = "_SkyShaderUvZ";
  Shader::SetGlobalFloat(name, -1.5f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_SkyShaderUvX"), 0.5f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(std::string_view(name)), -1.5f);
  Shader::ClearGlobals();
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_SkyShaderUvX"), 0.0f);
}

TEST(ScreenshotTest, WritesAPngThatReadsBack) {
  auto path = std::filesystem::temp_directory_path() / "cg_screenshot_test.png";
  // 2 x 2, given bottom row first as GL reads it.
  std::vector<std::uint8_t> px = {255, 0, 0,   255, 0,   255, 0,   255,
                                  0,   0, 255, 255, 255, 255, 255, 255};
  // The final true says the rows come bottom first, so the file's top row is blue and white.
  ASSERT_TRUE(Screenshot::WritePng(path.string(), 2, 2, px, true));
  const Picture pic = Picture::Load(path.string());
  ASSERT_FALSE(pic.empty());
  EXPECT_EQ(pic.width, 2);
  EXPECT_EQ(pic.height, 2);
  EXPECT_EQ(pic.rgba[0], 0);  // the top-left pixel is the blue one from the upper row
  EXPECT_EQ(pic.rgba[2], 255);
  // A row is 2 x 4 = 8 bytes, so index 8 starts the second row.
  EXPECT_EQ(pic.rgba[8], 255);  // bottom-left: red
  EXPECT_EQ(pic.rgba[9], 0);
  std::filesystem::remove(path);
  // 3 x 2 pixels need 24 bytes and px holds 16.
  EXPECT_FALSE(Screenshot::WritePng(path.string(), 3, 2, px));
  EXPECT_FALSE(Screenshot::WritePng("/nonexistent-dir/x.png", 2, 2, px));
}

}  // namespace
}  // namespace cg
