// Shader.cpp -- the process-wide table of global shader values.
#include "platform/render/Shader.h"

#include <map>
#include <mutex>
#include <string>

namespace cg {

namespace {
// Keeps named floats in one map behind one mutex, both made on first use inside G(). Setting,
// reading and clearing each hold the lock for the whole body, so calls from several threads take
// turns.
struct Globals {
  std::mutex mutex;
  // std::less<> lets find take a string_view directly; a std::string is built only when a new name
  // is inserted.
  std::map<std::string, float, std::less<>> floats;
};
Globals& G() {
  static Globals g;
  return g;
}
}  // namespace

void Shader::SetGlobalFloat(std::string_view name, float value) {
  std::lock_guard lock(G().mutex);
  auto it = G().floats.find(name);
  if (it != G().floats.end())
    it->second = value;
  else
    G().floats.emplace(std::string(name), value);
}

float Shader::GetGlobalFloat(std::string_view name) {
  std::lock_guard lock(G().mutex);
  auto it = G().floats.find(name);
  return it != G().floats.end() ? it->second : 0.0f;
}

void Shader::ClearGlobals() {
  std::lock_guard lock(G().mutex);
  G().floats.clear();
}

}  // namespace cg
