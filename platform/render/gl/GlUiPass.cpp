// GlUiPass.cpp -- the interface over the picture: the UI draw list in hierarchy order as quads,
// batched while the texture and clip stay the same: the small sprites share one atlas, and a
// clipped quad that is not rotated is cut to its clip here, so most frames draw the interface
// in one batch. The glyph atlas and the sprites' textures.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/gl/GlRendererImpl.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiDrawList.h"

namespace cg {

namespace {

// A UI vertex: position (2), uv (2), colour (4), mode (1), at attribute locations 0..3 of the
// UI shader.
constexpr int kUiVertexFloats = 9;
constexpr int kUvOffset = 2;
constexpr int kUiColorOffset = 4;
constexpr int kModeOffset = 8;
// The UI shader's modes: what a quad's colour is multiplied with.
constexpr float kModeColor = 0.0f;   // nothing: a plain rectangle
constexpr float kModeGlyph = 1.0f;   // the font atlas's coverage
constexpr float kModeSprite = 2.0f;  // the bound sprite

}  // namespace

void GlRenderer::Impl::InitUi() {
  glGenVertexArrays(1, &uiVao);
  glGenBuffers(1, &uiVbo);
  glGenBuffers(1, &uiIbo);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
  const GLsizei ustride = kUiVertexFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, ustride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ustride,
                        reinterpret_cast<void*>(kUvOffset * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ustride,
                        reinterpret_cast<void*>(kUiColorOffset * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, ustride,
                        reinterpret_cast<void*>(kModeOffset * sizeof(float)));
}

GLuint GlRenderer::Impl::SpriteFor(const std::string& name) {
  const TextureImage* img = TextureLibrary::Find(name);
  auto it = sprites.find(name);
  if (!img) {
    if (it != sprites.end()) {
      glDeleteTextures(1, &it->second.id);
      sprites.erase(it);
    }
    return 0;
  }
  SpriteTexture& t = sprites[name];
  if (t.id && t.version == img->version) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->width, img->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               img->rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GLint wrap = img->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  t.version = img->version;
  return t.id;
}

GlRenderer::Impl::UiSprite GlRenderer::Impl::UiSpriteFor(const std::string& name,
                                                         bool mayRestartAtlas) {
  const TextureImage* img = TextureLibrary::Find(name);
  if (!img) {
    spriteAtlas.Forget(name);
    SpriteFor(name);  // forgets its own texture too
    return {};
  }
  Rect uv;
  if (GlSpriteAtlas::Fits(*img)) {
    if (spriteAtlas.Place(name, *img, &uv)) return {spriteAtlas.texture(), uv, true};
    // Full of pictures no longer shown, most likely: start again with this frame's.
    if (mayRestartAtlas) {
      spriteAtlas.Clear();
      ++uiAtlasRestarts;
      if (spriteAtlas.Place(name, *img, &uv)) return {spriteAtlas.texture(), uv, true};
    }
  }
  return {SpriteFor(name), Rect(0, 0, 1, 1), false};
}

namespace {

// Cuts an unrotated quad to `clip`, its uvs with it; false when nothing is left. Rotated ones
// (whose corners are not their rect's) stay as they are, for the scissor.
bool ClipUiQuad(UiQuad& q) {
  const Rect& r = q.rect;
  const bool axisAligned = q.corners[0] == r.min() && q.corners[2] == r.max() &&
                           q.corners[1] == Vector2(r.xMax(), r.yMin()) &&
                           q.corners[3] == Vector2(r.xMin(), r.yMax());
  if (!axisAligned || r.width <= 0.0f || r.height <= 0.0f) return true;
  const Rect c = Rect::Intersect(r, q.clip);
  q.clipped = false;
  if (c.width <= 0.0f || c.height <= 0.0f) return false;
  // The uv at a point of the rect, blended from the corners' as the two triangles do.
  auto uvAt = [&](Vector2 p) {
    float s = (p.x - r.x) / r.width, t = (p.y - r.y) / r.height;
    return q.uvs[0] * ((1 - s) * (1 - t)) + q.uvs[1] * (s * (1 - t)) + q.uvs[2] * (s * t) +
           q.uvs[3] * ((1 - s) * t);
  };
  const std::array<Vector2, 4> corners = {c.min(), Vector2(c.xMax(), c.yMin()), c.max(),
                                          Vector2(c.xMin(), c.yMax())};
  for (int k = 0; k < 4; ++k)
    q.uvs[k] = uvAt(corners[k]);
  q.corners = corners;
  q.rect = c;
  return true;
}

bool UvsInside(const UiQuad& q) {
  for (const Vector2& uv : q.uvs)
    if (uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f || uv.y > 1.0f) return false;
  return true;
}

}  // namespace

void GlRenderer::Impl::DrawUi(Scene& scene) {
  std::vector<UiQuad> quads = BuildUiDrawList(scene);
  if (quads.empty()) return;
  stats.uiQuads = static_cast<int>(quads.size());

  // The atlas after the list: building it may have rasterised new glyphs.
  Font& font = Font::Default();
  if (!fontTex || fontVersion != font.version()) {
    if (!fontTex) glGenTextures(1, &fontTex);
    glBindTexture(GL_TEXTURE_2D, fontTex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), font.atlasHeight(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font.atlasPixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    fontVersion = font.version();
  }

  struct Batch {
    GLuint sprite;
    bool clipped;
    Rect clip;
    std::size_t first, count;
  };
  std::vector<Batch> batches;
  scratch.clear();
  scratchIndices.clear();
  // Each sprite once a frame. A full atlas starts again at most once a frame, and then every
  // sprite of the frame is placed again; what does not fit even then keeps its own texture.
  std::unordered_map<std::string, UiSprite> frameSprites;
  for (int attempt = 0; attempt < 2; ++attempt) {
    frameSprites.clear();
    const int restarts = uiAtlasRestarts;
    for (const UiQuad& q : quads)
      if (q.texture == UiTexture::Sprite && !frameSprites.count(q.sprite))
        frameSprites.emplace(q.sprite, UiSpriteFor(q.sprite, attempt == 0));
    if (uiAtlasRestarts == restarts) break;
  }
  spriteAtlas.FinishUploads();
  for (std::size_t i = 0; i < quads.size(); ++i) {
    UiQuad& q = quads[i];
    if (q.clipped && !ClipUiQuad(q)) continue;
    float mode = kModeColor;
    GLuint sprite = 0;
    if (q.texture == UiTexture::FontAtlas) mode = kModeGlyph;
    if (q.texture == UiTexture::Sprite) {
      const UiSprite& found = frameSprites[q.sprite];
      sprite = found.texture;
      if (found.inAtlas && UvsInside(q)) {
        for (Vector2& uv : q.uvs)
          uv = Vector2(found.uv.x + uv.x * found.uv.width, found.uv.y + uv.y * found.uv.height);
      } else if (found.inAtlas) {
        sprite = SpriteFor(q.sprite);  // uvs past the edges need a texture of its own
      }
      mode = sprite ? kModeSprite : kModeColor;  // an unknown sprite draws as its colour
    }
    // A quad without a sprite joins any batch; one with a sprite joins a batch of that sprite
    // or of none yet.
    bool sameBatch =
        !batches.empty() &&
        (mode != kModeSprite || batches.back().sprite == sprite || batches.back().sprite == 0) &&
        batches.back().clipped == q.clipped && (!q.clipped || batches.back().clip == q.clip);
    if (sameBatch && sprite && batches.back().sprite == 0) batches.back().sprite = sprite;
    if (!sameBatch) batches.push_back({sprite, q.clipped, q.clip, scratchIndices.size(), 0});
    auto base = static_cast<std::uint32_t>(scratch.size() / kUiVertexFloats);
    for (int k = 0; k < 4; ++k)
      scratch.insert(scratch.end(), {q.corners[k].x, q.corners[k].y, q.uvs[k].x, q.uvs[k].y,
                                     q.color.r, q.color.g, q.color.b, q.color.a, mode});
    scratchIndices.insert(scratchIndices.end(),
                          {base, base + 1, base + 2, base, base + 2, base + 3});
    batches.back().count += 6;
  }

  float sw = static_cast<float>(std::max(1, Screen::width())),
        sh = static_cast<float>(std::max(1, Screen::height()));
  ui.Use();
  ui.Set("uProj", Matrix4x4::Orthographic(0, sw, 0, sh, -1, 1));
  ui.Set("uFont", gl::kFontUnit);
  ui.Set("uSprite", gl::kSpriteUnit);
  glActiveTexture(GL_TEXTURE0 + gl::kFontUnit);
  glBindTexture(GL_TEXTURE_2D, fontTex);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)),
               scratch.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(scratchIndices.size() * sizeof(std::uint32_t)),
               scratchIndices.data(), GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Clip rectangles are in screen units; the target may be scaled from the screen.
  float kx = static_cast<float>(target.width()) / sw, ky = static_cast<float>(target.height()) / sh;
  for (const Batch& b : batches) {
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(b.clip.x * kx)),
                static_cast<GLint>(std::floor(b.clip.y * ky)),
                static_cast<GLsizei>(std::ceil(std::max(0.0f, b.clip.width) * kx)),
                static_cast<GLsizei>(std::ceil(std::max(0.0f, b.clip.height) * ky)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0 + gl::kSpriteUnit);
    glBindTexture(GL_TEXTURE_2D, b.sprite);
    glActiveTexture(GL_TEXTURE0 + gl::kFontUnit);
    Draw(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
         reinterpret_cast<const void*>(b.first * sizeof(std::uint32_t)));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace cg
