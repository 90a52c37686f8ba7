// TextureLibrary.cpp -- the process-wide table of named pictures.
#include "platform/render/TextureLibrary.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace cg {

namespace {
// Stores pictures by name in one static map and runs deferred painters when a lookup misses. Set
// builds a fresh TextureImage with a new version; Find answers from the map, or drains the waiting
// painters, which add pictures through Set, and looks again. Nothing here takes a lock, so calls
// must not overlap across threads.
std::map<std::string, std::unique_ptr<TextureImage>, std::less<>>& Table() {
  static std::map<std::string, std::unique_ptr<TextureImage>, std::less<>> t;
  return t;
}
struct Painters {
  std::set<std::string, std::less<>> keys;  // every key given, waiting or painted
  std::vector<std::function<void()>> waiting;
};
Painters& PainterTable() {
  static Painters p;
  return p;
}
// One counter serves all names and outlives Clear, so a picture removed and set again gets a
// version not used before.
std::uint64_t NextVersion() {
  static std::uint64_t v = 0;
  return ++v;
}
}  // namespace

bool TextureLibrary::Set(std::string_view name, int width, int height,
                         std::vector<std::uint8_t> rgba, bool repeat) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
    return false;
  auto img = std::make_unique<TextureImage>();
  img->width = width;
  img->height = height;
  img->rgba = std::move(rgba);
  img->repeat = repeat;
  img->version = NextVersion();
  auto it = Table().find(name);
  if (it != Table().end())
    it->second = std::move(img);
  else
    Table().emplace(std::string(name), std::move(img));
  return true;
}

const TextureImage* TextureLibrary::Find(std::string_view name) {
  auto it = Table().find(name);
  if (it != Table().end()) return it->second.get();
  if (PainterTable().waiting.empty()) return nullptr;
  // Taken out first: a painter that looks a picture up does not run itself again.
  std::vector<std::function<void()>> waiting;
  // A painter queued while these run lands in the emptied list and waits for a later miss.
  waiting.swap(PainterTable().waiting);
  for (auto& paint : waiting)
    paint();
  it = Table().find(name);
  return it != Table().end() ? it->second.get() : nullptr;
}

bool TextureLibrary::Contains(std::string_view name) {
  return Table().find(name) != Table().end();
}

void TextureLibrary::PaintLater(std::string_view key, std::function<void()> paint) {
  // The key stays in the set after its painter has run; only Clear lets it be queued again.
  if (!PainterTable().keys.emplace(key).second) return;
  PainterTable().waiting.push_back(std::move(paint));
}

void TextureLibrary::Remove(std::string_view name) {
  auto it = Table().find(name);
  if (it != Table().end()) Table().erase(it);
}

void TextureLibrary::Clear() {
  Table().clear();
  PainterTable() = Painters();
}

}  // namespace cg
