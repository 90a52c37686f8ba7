// SceneManager.h -- the active scene's name, scene loading with progress, quitting.
//
// LoadSceneAsync builds the next scene one recipe step per frame. Progress climbs to 0.9 while
// the build runs; with activation held it stays at 0.9 once built. When activation is allowed
// the new scene replaces the old one at the end of that frame (after rendering), progress
// becomes 1 and isDone true. The old scene's behaviours and routines end with it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/World.h"

namespace cg {

struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
  std::string sceneName;
};

class SceneManager final : public FrameListener {
 public:
  explicit SceneManager(World& world);
  ~SceneManager() override;
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The one installed for the current world (nullptr when none).
  static SceneManager* Instance();

  // Builds and activates at once; for start-up and tests (not from inside a frame).
  bool LoadSceneNow(std::string_view name);
  // Replaces the active scene at the end of the current frame.
  bool LoadScene(std::string_view name);
  // Empty pointer (and an error in the log) for an unknown scene. A new request replaces one
  // still building.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  std::string activeSceneName() const;
  bool loading() const { return static_cast<bool>(pending_); }

  void OnEndFrame(World& world) override;

 private:
  struct Pending;
  World& world_;
  std::unique_ptr<Pending> pending_;
};

// Static shortcuts for game code, in the manner of common engines.
namespace SceneLoading {
std::string ActiveSceneName();
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
bool LoadScene(std::string_view name);
void Quit();
}  // namespace SceneLoading

}  // namespace cg
