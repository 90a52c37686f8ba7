// GlProgram.h -- a linked GLSL program with cached uniform locations.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/render/Matrix4x4.h"

namespace cg {

// Owns one GL program and sets its uniforms by name. Build must succeed first, and Use must come
// before Set: the glUniform calls write to whichever program is current, while Location looks
// names up in this one. Copying is disabled because two owners would delete the same program.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // The sources start after the #version line, which `header` supplies (desktop or GLES).
  bool Build(std::string_view header, std::string_view vertex, std::string_view fragment,
             std::string* error);
  void Use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

  GLint Location(const char* name);
  void Set(const char* name, int v) { glUniform1i(Location(name), v); }
  void Set(const char* name, float v) { glUniform1f(Location(name), v); }
  void Set(const char* name, Vector2 v) { glUniform2f(Location(name), v.x, v.y); }
  void Set(const char* name, Vector3 v) { glUniform3f(Location(name), v.x, v.y, v.z); }
  void Set(const char* name, Color c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
  void Set(const char* name, const Matrix4x4& m) {
    // GL_FALSE means no transpose: the sixteen floats are handed over as column-major.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, m.m.data());
  }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace cg
