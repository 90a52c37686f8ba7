// capitalguard.cpp -- the game's entry point: options, engine services, first scene, run.
#include <cstdio>
#include <string>

#include "platform/app/AppOptions.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneRegistry.h"
#include "scenes/Scenes.h"

namespace {

std::string FirstScene(const cg::AppOptions& options) {
  if (!options.scene.empty()) return options.scene;
  for (const char* name : {cg::kStartSceneName, "StartMenu", "MainScene", "Demo"})
    if (cg::SceneRegistry::Has(name)) return name;
  return "Demo";
}

}  // namespace

int main(int argc, char** argv) {
  cg::AppOptions options;
  std::string error;
  if (!cg::ParseCommandLine(argc, argv, &options, &error)) {
    std::fprintf(stderr, "capitalguard: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(cg::CommandLineHelp().c_str(), stdout);
    return 0;
  }
  if (options.quiet) cg::Log::SetPrintLevel(cg::LogLevel::Warning);
  if (options.seed) cg::Random::Seed(*options.seed);

  cg::RegisterAllScenes();
  cg::World world;
  cg::SceneManager scenes(world);
  std::string first = FirstScene(options);
  if (!scenes.LoadSceneNow(first)) {
    std::fprintf(stderr, "capitalguard: no scene named '%s'\n", first.c_str());
    return 2;
  }
  cg::HeadlessResult result = cg::RunHeadless(options, world);
  cg::Log::Info("Ran " + std::to_string(result.frames) + " frames");
  return 0;
}
