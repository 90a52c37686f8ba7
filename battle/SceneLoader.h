// SceneLoader.h -- the one way scenes change (`LoadingManager`, in menus/ above the battle): the
// battle's buttons find it by type on "SceneLoading" and ask it for the next scene.
#pragma once

#include <string>

namespace cg {

class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  virtual void LoadScene(const std::string& sceneName) = 0;
};

}  // namespace cg
