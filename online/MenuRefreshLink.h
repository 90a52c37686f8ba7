// MenuRefreshLink.h -- the identity driver's typed road to the menu scene's refresher.
//
// The refresher (`StartSceneControl`) lives in menus/, which is built on this folder, so the
// driver cannot name its class. menus/ registers the finder and the raise once for its class.
#pragma once

#include <functional>

#include "platform/core/GameObject.h"

namespace cg {

struct MenuRefreshLink {
  std::function<Component*(const GameObject&)> find;  // the refresher on that object, or null
  std::function<void(Component&)> raise;              // asks it to refresh on its next frame

  static const MenuRefreshLink& Get();
  static bool Register(MenuRefreshLink link);
  // The refresher on `object`, or null (also when no refresher class is registered).
  static Component* Find(const GameObject& object);
  static void Raise(Component& refresher);

  template <class Refresher>
  static MenuRefreshLink For() {
    MenuRefreshLink link;
    link.find = [](const GameObject& o) -> Component* { return o.GetComponent<Refresher>(); };
    link.raise = [](Component& c) {
      if (auto* r = dynamic_cast<Refresher*>(&c)) r->updateSets = true;
    };
    return link;
  }
};

}  // namespace cg
