// ScoreSupport.cpp -- capped score texts and the change fade.
#include "progress/ScoreSupport.h"

#include "platform/core/World.h"

namespace cg {

// Caps a score for display, so that 100000 reads "99999", and fades a change text by recolouring
// its label once per frame.
std::string CappedScoreText(std::int64_t value) {
  return std::to_string(value > kMaxShownScore ? kMaxShownScore : value);
}

Routine FadeChangeText(Ref<Text> label, std::string text, Color start, float duration) {
  Color end = start;
  end.a = 0.0f;
  if (label) {
    label->color = start;
    label->text = std::move(text);
  }
  float elapsed = 0.0f;
  while (elapsed < duration) {
    if (label) label->color = Color::Lerp(start, end, elapsed / duration);
    elapsed += Time::deltaTime();
    co_await NextFrame{};
  }
  // The loop ends before a blend factor of 1 is drawn, so the end colour is set here.
  if (label) label->color = end;
}

}  // namespace cg
