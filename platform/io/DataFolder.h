// DataFolder.h -- the persistent data folder: where saves and settings.json live.
//
// By default the platform's per-user data folder ($XDG_DATA_HOME/capitalguard, else
// ~/.local/share/capitalguard); `--data-dir D` makes it D. Paths carry no trailing slash, so
// DataFolder() + "/gameData.xml" is a file in it.
#pragma once

#include <string>

namespace cg {

// The folder, created (with its parents) on first use after each change. A folder that cannot
// be created is logged once; writes into it then fail with their own errors.
std::string DataFolder();
// The folder without creating it.
std::string DataFolderPath();
// Overrides the default; an empty path goes back to the default.
void SetDataFolder(std::string path);

}  // namespace cg
