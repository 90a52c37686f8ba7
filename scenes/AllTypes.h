// AllTypes.h -- registers every component class of the engine and the game under its name.
#pragma once

namespace cg {

// Each folder's list, engine modules first; the program calls it once at start-up, beside
// RegisterAllScenes, and so does every test that finds classes by name.
void RegisterAllTypes();

}  // namespace cg
