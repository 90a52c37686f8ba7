// capitalguard-save.cpp -- writes a save for a test or bot battle: the current save (or a new
// one) with a JSON merge patch applied, enciphered as the game writes it.
//
//   capitalguard-save --data-dir D PATCH.json     (PATCH "-" reads standard input)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "persistence/GameSettingsObjects.h"
#include "persistence/SaveLoadData.h"
#include "persistence/SavePatch.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/io/DataFolder.h"

namespace {

// Loads the current save as JSON, merges the patch into it, converts the result back and saves it.
// The patch is read and checked before the data folder is set, so a bad patch ends the run without
// touching a save. Loading and saving go through a component, which is why a small scene is built
// first. The exit status is 2 for a wrong command line, 1 for a failure and 0 for success.
int Usage() {
  std::fputs("usage: capitalguard-save --data-dir DIR PATCH.json|-\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir, patchPath;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--data-dir" && i + 1 < argc)
      dataDir = argv[++i];
    else if (patchPath.empty() && (a == "-" || a.rfind("--", 0) != 0))
      patchPath = a;
    else
      return Usage();
  }
  if (dataDir.empty() || patchPath.empty()) return Usage();

  std::string text;
  if (patchPath == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    std::ifstream in(patchPath, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "capitalguard-save: cannot read %s\n", patchPath.c_str());
      return 1;
    }
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  nlohmann::ordered_json patch = nlohmann::ordered_json::parse(text, nullptr, false);
  if (patch.is_discarded() || !patch.is_object()) {
    std::fputs("capitalguard-save: the patch is not a JSON object\n", stderr);
    return 1;
  }

  cg::SetDataFolder(dataDir);
  cg::World world;
  cg::Scene& scene = world.CreateActiveScene("Save");
  cg::AddGameSettingsObjects(scene);
  world.Step(0.0);
  auto* saves = scene.Find("GameSetttings/GameSaveLoad")->GetComponent<cg::SaveLoadData>();
  std::string error;
  if (!cg::PatchSave(*saves, patch, &error)) {
    std::fprintf(stderr, "capitalguard-save: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
