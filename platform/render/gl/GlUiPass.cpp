// GlUiPass.cpp -- the interface over the picture: the UI draw list in hierarchy order as quads,
// batched while the sprite and clip stay the same; the glyph atlas and sprite textures it uses.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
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
  appliedMipLimit = -1;  // the new texture takes the quality's filtering next frame
  return t.id;
}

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
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const UiQuad& q = quads[i];
    float mode = kModeColor;
    GLuint sprite = 0;
    if (q.texture == UiTexture::FontAtlas) mode = kModeGlyph;
    if (q.texture == UiTexture::Sprite) {
      sprite = SpriteFor(q.sprite);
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
