// MainSceneFrames.cpp -- target frames: three corner-bracket pictures, tinted by the frame.
//
// Why these distances: aircraft appear at the entry plane 5-7.5 km out and come overhead at a
// few hundred units. Beyond 4000 a frame is a small plain square (LOD2: the aircraft is a dot);
// between 1500 and 4000 bold corner brackets (LOD1); inside 1500, the shoulder missile's reach,
// fine brackets with a centre cross (LOD0) that leave the aircraft itself clear to see. The
// frame's scale (0.5 at 2000 and beyond, 2 at 0) grows it as the aircraft closes in.
#include "scenes/MainSceneFrames.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneWidgets.h"
#include "weapons/FrameLODSelect.h"
#include "weapons/SetTargetFrame.h"
#include "weapons/TargetFrameContloller.h"

namespace cg {
namespace {

struct FrameDesign {
  float distanceLOD0 = 1500.0f;
  float distanceLOD1 = 4000.0f;
  float size = 64.0f;  // canvas units at scale 1
  int pixels = 64;     // texture side
};

// White on clear: the frame's colour tints it. `bracket` is the corner arm's length in
// pixels (the whole side when it is half the picture), `thickness` the line's.
void MakePicture(const char* name, int n, int bracket, int thickness, bool cross) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n * n * 4), 0);
  auto set = [&](int x, int y) {
    std::size_t i = static_cast<std::size_t>((y * n + x) * 4);
    rgba[i] = rgba[i + 1] = rgba[i + 2] = rgba[i + 3] = 255;
  };
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      bool nearX = x < thickness || x >= n - thickness;
      bool nearY = y < thickness || y >= n - thickness;
      bool armX = x < bracket || x >= n - bracket;
      bool armY = y < bracket || y >= n - bracket;
      bool centre = cross && ((std::abs(x - n / 2) < 1 && std::abs(y - n / 2) < 6) ||
                              (std::abs(y - n / 2) < 1 && std::abs(x - n / 2) < 6));
      if ((nearX && armY) || (nearY && armX) || centre) set(x, y);
    }
  TextureLibrary::Set(name, n, n, std::move(rgba));
}

}  // namespace

void BuildMainSceneFrames(Scene& scene) {
  GameObject* frames =
      scene.Find(names::Path(names::kScreenArea, names::kMainScreenParts, names::kTargetFrames));
  if (!frames) {
    Log::Warning("ScreenArea/MainScreenParts/TargetFrames not built before the target frames.");
    return;
  }
  const FrameDesign d;
  MakePicture("TargetFrameLOD0", d.pixels, 16, 2, true);
  MakePicture("TargetFrameLOD1", d.pixels, 20, 4, false);
  MakePicture("TargetFrameLOD2", d.pixels, d.pixels / 2, 3, false);

  frames->AddComponent<SetTargetFrame>();
  widgets::Rect(frames->AddChild(names::kInProgress)).Stretch();

  GameObject& frameTemplate = frames->AddChild(names::kTargetFrame);
  widgets::Rect(frameTemplate).Stretch();
  frameTemplate.AddComponent<TargetFrameContloller>();
  GameObject& frame = frameTemplate.AddChild(names::kFrame);
  RectTransform& rect = widgets::Rect(frame);
  rect.Place({0.0f, 0.0f}, {0.0f, 0.0f}, {d.size, d.size});
  rect.pivot = {0.5f, 0.5f};  // the frame's centre follows the aircraft
  auto& lod = frame.AddComponent<FrameLODSelect>();
  lod.distanceLOD0 = d.distanceLOD0;
  lod.distanceLOD1 = d.distanceLOD1;
  const char* names[] = {names::kFrameLOD0, names::kFrameLOD1, names::kFrameLOD2};
  const char* textures[] = {"TargetFrameLOD0", "TargetFrameLOD1", "TargetFrameLOD2"};
  for (int i = 0; i < 3; ++i) {
    GameObject& picture = frame.AddChild(names[i]);
    widgets::Rect(picture).Stretch();
    auto& image = picture.AddComponent<RawImage>();
    image.texture = textures[i];
    image.raycastTarget = false;
    picture.SetActive(i == 0);
  }
  GameObject& label = frame.AddChild(names::kTargetName);
  widgets::Rect(label).Place({0.5f, 0.0f}, {0.0f, -12.0f}, {160.0f, 22.0f});
  auto& text = label.AddComponent<Text>();
  text.fontSize = 22;
  text.color = Color(0.55f, 0.75f, 1.0f, 1.0f);
  text.alignment = TextAnchor::MiddleCenter;
  text.raycastTarget = false;
  label.SetActive(false);
  frame.SetActive(false);
  frameTemplate.SetActive(false);
}

}  // namespace cg
