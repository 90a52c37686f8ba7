// MainSceneFrames.h -- the target-frame factory and its frame template on the battle screen.
#pragma once

#include "platform/core/Scene.h"

namespace cg {

// `SetTargetFrame` on "ScreenArea/MainScreenParts/TargetFrames", with the template
// "TargetFrame" (stored switched off) and the container "InProgress".
void BuildMainSceneFrames(Scene& scene);

}  // namespace cg
