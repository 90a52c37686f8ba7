// GlProgram.cpp -- compiling and linking, with the driver's log on failure.
#include "platform/render/gl/GlProgram.h"

#include <vector>

namespace cg {

namespace {
// Turns a shared header plus two shader bodies into a linked program, reporting the driver's log
// through the optional error string. Build compiles both stages, links them, and replaces the held
// program only after success, so a failed rebuild leaves the earlier one usable. Location then
// answers from a cache that is valid for the current program only.
GLuint Compile(GLenum type, std::string_view header, std::string_view body, std::string* error) {
  GLuint s = glCreateShader(type);
  const char* parts[2] = {header.data(), body.data()};
  // Explicit lengths are passed because a string_view need not end in a zero.
  GLint lengths[2] = {static_cast<GLint>(header.size()), static_cast<GLint>(body.size())};
  glShaderSource(s, 2, parts, lengths);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed char, so an empty log still reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error)
      *error =
          std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view header, std::string_view vertex, std::string_view fragment,
                      std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, header, vertex, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, header, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked here; GL frees them with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(p, len, nullptr, log.data());
    if (error) *error = std::string("link: ") + log.data();
    glDeleteProgram(p);
    return false;
  }
  if (id_) glDeleteProgram(id_);
  id_ = p;
  // Uniform locations belong to one linked program, so the old ones must go.
  locations_.clear();
  return true;
}

GLint GlProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  // A missing uniform is cached as -1 too, which glUniform calls silently ignore.
  locations_.emplace(name, loc);
  return loc;
}

}  // namespace cg
