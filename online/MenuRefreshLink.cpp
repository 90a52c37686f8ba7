// MenuRefreshLink.cpp -- the one registration the identity driver reads.
#include "online/MenuRefreshLink.h"

#include <utility>

namespace cg {

namespace {
// Keeps the callbacks in a function-local static, built on first use, so Register may run during
// another source file's static initialisation. Until it has run, Find gives null and Raise does
// nothing; a later registration replaces the earlier one.
MenuRefreshLink& MenuRefreshLinkSlot() {
  static MenuRefreshLink link;
  return link;
}
}  // namespace

const MenuRefreshLink& MenuRefreshLink::Get() {
  return MenuRefreshLinkSlot();
}

bool MenuRefreshLink::Register(MenuRefreshLink link) {
  MenuRefreshLinkSlot() = std::move(link);
  return true;
}

Component* MenuRefreshLink::Find(const GameObject& object) {
  const MenuRefreshLink& link = Get();
  return link.find ? link.find(object) : nullptr;
}

void MenuRefreshLink::Raise(Component& refresher) {
  if (const MenuRefreshLink& link = Get(); link.raise) link.raise(refresher);
}

}  // namespace cg
