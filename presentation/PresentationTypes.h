// PresentationTypes.h -- registers the cameras', sound's and scenery's behaviours under their class
// names.
#pragma once

namespace cg {

// Adds every component class of this folder to the type registry; the program and the tests
// that look classes up by name call it (or RegisterAllTypes) once before they do.
void RegisterPresentationTypes();

}  // namespace cg
