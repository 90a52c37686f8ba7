// SceneManager.cpp -- background scene builds and the swap at the end of a frame.
#include "platform/scene/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneRegistry.h"

namespace cg {

// Builds a scene from its recipe beside the running one, then swaps it in through World::SwitchTo.
// A load request fills pending_; OnEndFrame runs its steps, reports progress through the shared
// AsyncOperation and makes the swap once the build is done. There is a single pending slot, so a
// newer request drops the one before it. The SceneLoading functions reach the manager through
// g_instance, which the constructor sets.
struct SceneManager::Pending {
  std::shared_ptr<AsyncOperation> op;
  SceneRecipe recipe;
  std::unique_ptr<Scene> scene;
  std::size_t nextStep = 0;
  bool buildAllAtOnce = false;
};

namespace {
SceneManager* g_instance = nullptr;
}

SceneManager::SceneManager(World& world) : world_(world) {
  world_.AddListener(this);
  g_instance = this;
}

SceneManager::~SceneManager() {
  world_.RemoveListener(this);
  // A manager constructed later may have taken the slot, and it must stay reachable.
  if (g_instance == this) g_instance = nullptr;
}

SceneManager* SceneManager::Instance() {
  return g_instance;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  SceneRecipe recipe;
  if (!SceneRegistry::Recipe(name, &recipe)) {
    Log::Error("Scene not found: " + std::string(name));
    return false;
  }
  // Drops a background build, which would otherwise replace this scene once it finished.
  pending_.reset();
  std::unique_ptr<Scene> scene = world_.NewScene(std::string(name));
  for (auto& step : recipe.steps)
    step(*scene);
  world_.SwitchTo(std::move(scene));
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto p = std::make_unique<Pending>();
  if (!SceneRegistry::Recipe(name, &p->recipe)) {
    Log::Error("Scene not found: " + std::string(name));
    return nullptr;
  }
  p->op = std::make_shared<AsyncOperation>();
  p->op->sceneName = std::string(name);
  p->scene = world_.NewScene(std::string(name));
  // An unknown name has already returned, so a failed request leaves an earlier build running.
  pending_ = std::move(p);
  return pending_->op;
}

bool SceneManager::LoadScene(std::string_view name) {
  auto op = LoadSceneAsync(name);
  if (!op) return false;
  pending_->buildAllAtOnce = true;
  return true;
}

std::string SceneManager::activeSceneName() const {
  Scene* s = world_.activeScene();
  return s ? s->name() : std::string();
}

void SceneManager::OnEndFrame(World& world) {
  if (!pending_) return;
  Pending& p = *pending_;
  std::size_t total = p.recipe.steps.size();
  // One step per frame keeps each frame short; LoadScene wants the swap this frame.
  do {
    // The check also covers an empty recipe, where the loop body runs once with no step to call.
    if (p.nextStep < total) p.recipe.steps[p.nextStep++](*p.scene);
  } while (p.buildAllAtOnce && p.nextStep < total);
  // Exactly 0.9 once built: loaders compare against it, and 0.9f * 3 / 3 falls just below.
  p.op->progress = p.nextStep >= total
                       ? 0.9f
                       : 0.9f * static_cast<float>(p.nextStep) / static_cast<float>(total);
  // Four steps give 0.225, 0.45, 0.675 and 0.9 on successive frames. With allowSceneActivation
  // false the built scene then waits here, checked again each frame; LoadScene ignores that flag.
  if (p.nextStep < total || !(p.op->allowSceneActivation || p.buildAllAtOnce)) return;

  // Emptying pending_ first leaves the slot free for a load requested while SwitchTo runs.
  std::unique_ptr<Pending> done = std::move(pending_);
  done->op->progress = 1.0f;
  done->op->isDone = true;
  world.SwitchTo(std::move(done->scene));
}

namespace SceneLoading {
std::string ActiveSceneName() {
  Scene* s = World::Current().activeScene();
  return s ? s->name() : std::string();
}
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
  SceneManager* m = SceneManager::Instance();
  if (!m) {
    Log::Error("No scene manager to load " + std::string(name));
    return nullptr;
  }
  return m->LoadSceneAsync(name);
}
bool LoadScene(std::string_view name) {
  SceneManager* m = SceneManager::Instance();
  if (!m) {
    Log::Error("No scene manager to load " + std::string(name));
    return false;
  }
  return m->LoadScene(name);
}
void Quit() {
  World::Current().Quit();
}
}  // namespace SceneLoading

}  // namespace cg
