// SceneLoaderLink.h -- the battle's typed road to the scene loader.
//
// The scene loader (`LoadingManager`) lives in menus/, which links the battle, so the battle
// cannot name its class. menus/ registers the finder and `LoadScene` once for its class.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"

namespace cg {

struct SceneLoaderLink {
  std::function<Component*(const GameObject&)> find;  // the loader on that object, or null
  std::function<void(Component&, const std::string& sceneName)> loadScene;

  static const SceneLoaderLink& Get();
  static bool Register(SceneLoaderLink link);
  // The loader on `object`, or null (also when no loader class is registered).
  static Component* Find(const GameObject* object);

  template <class Loader>
  static SceneLoaderLink For() {
    SceneLoaderLink link;
    link.find = [](const GameObject& o) -> Component* { return o.GetComponent<Loader>(); };
    link.loadScene = [](Component& c, const std::string& sceneName) {
      if (auto* l = dynamic_cast<Loader*>(&c)) l->LoadScene(sceneName);
    };
    return link;
  }
};

}  // namespace cg
