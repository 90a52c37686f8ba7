// SceneLoaderLink.cpp -- the one registration the battle's buttons read.
#include "battle/SceneLoaderLink.h"

namespace cg {

namespace {
// Keeps one program-wide link in a function-local static, built at first use, so Register may run
// during another source file's static initialisation. A later registration replaces the whole
// link, and before the first one Find returns null.
SceneLoaderLink& SceneLoaderLinkSlot() {
  static SceneLoaderLink link;
  return link;
}
}  // namespace

const SceneLoaderLink& SceneLoaderLink::Get() {
  return SceneLoaderLinkSlot();
}

bool SceneLoaderLink::Register(SceneLoaderLink link) {
  SceneLoaderLinkSlot() = std::move(link);
  return true;
}

Component* SceneLoaderLink::Find(const GameObject* object) {
  const SceneLoaderLink& link = Get();
  return object && link.find ? link.find(*object) : nullptr;
}

}  // namespace cg
