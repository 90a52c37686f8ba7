// UiDrawList.h -- everything the canvases show this frame, as screen-space quads in order.
//
// The renderer draws the list in the order given (later on top), alpha-blended, with no
// depth test. Positions are pixels with the origin at the bottom left of the screen.
// Texture lookups: None = the colour alone; FontAtlas = Font::Default()'s atlas (one channel
// of coverage: output colour.rgb, colour.a x coverage); Sprite = the texture named `sprite`
// (output texel x colour; a name the renderer does not know draws as the colour alone).
// UVs address the texture as stored: u across, v down from its first (top) row, so an
// image's top-left corner has uv (0, 0). Quads with `clipped` set are drawn only inside
// `clip` (a scissor rect in pixels).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace cg {

class Scene;

enum class UiTexture { None, FontAtlas, Sprite };

struct UiQuad {
  // Corners: bottom-left, bottom-right, top-right, top-left (before rotation these are the
  // corners of `rect`).
  std::array<Vector2, 4> corners{};
  std::array<Vector2, 4> uvs{};
  Rect rect;  // the unrotated rect (equal to the corners when not rotated)
  Color color = Color::white();
  UiTexture texture = UiTexture::None;
  std::string sprite;
  bool clipped = false;
  Rect clip;

  // An axis-aligned quad; uv is the texture window (x, y = top-left in stored order).
  static UiQuad Make(Rect rect, Color color, UiTexture texture = UiTexture::None,
                     Rect uv = Rect(0, 0, 1, 1));
};

// The quads of every root canvas of the scene, in drawing order. Rasterises missing glyphs
// into Font::Default()'s atlas, so build the list before uploading the atlas.
std::vector<UiQuad> BuildUiDrawList(Scene& scene);

}  // namespace cg
