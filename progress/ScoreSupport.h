// ScoreSupport.h -- what the score displays share: capped texts and the change fade.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

namespace cg {

// Counters keep growing past what a cell can show; the labels stop at "99999".
inline constexpr std::int64_t kMaxShownScore = 99999;
std::string CappedScoreText(std::int64_t value);

// Shows `text` in `start` colour, then blends to the same colour with alpha 0 over `duration`
// seconds of frame time, so it stands still while the game is paused.
Routine FadeChangeText(Ref<Text> label, std::string text, Color start, float duration);

}  // namespace cg
