// LeftToSaveContainer.cpp -- the levels-left message and its three-phase animation.
#include "progress/LeftToSaveContainer.h"

#include <string>

#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace cg {

// Shows how many levels remain until saving, as a text that fades in, holds, then fades out while
// shrinking. LeftToSaveScore starts the animation as a routine, and a new message replaces one
// still running. Start must come first, since it finds the label and records the scale that each
// run begins from.
CG_REFLECT(LeftToSaveContainer, CG_FIELD(TextGO), CG_FIELD(text_Label),
           CG_FIELD(startScale_LeftToSave), CG_FIELD(animationRoutine), CG_FIELD(myTimer),
           CG_OP(LeftToSaveScore))

namespace {
constexpr std::int64_t kMessageSpacingMs = 1000;
constexpr float kAnimationSeconds = 5.0f;
constexpr float kEndScale = 0.75f;
}  // namespace

void LeftToSaveContainer::Start() {
  TextGO = gameObject().FindChild(names::kText);
  text_Label = TextGO ? TextGO->GetComponent<Text>() : nullptr;
  if (!text_Label) Log::Error("Target object not found: Text");
  startScale_LeftToSave = transform().localScale;
  myTimer = MyTimerControl();
  if (text_Label) text_Label->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
}

void LeftToSaveContainer::LeftToSaveScore(int score) {
  // A message that comes before the timer is up is dropped, not queued.
  if (score < 1 || !myTimer.IsTimeUpAlways()) return;
  // The spacing of 1 s is shorter than the 5 s animation, so an earlier run may still be changing
  // the colour and scale.
  StopRoutine(animationRoutine);
  myTimer.StartTimer(kMessageSpacingMs);
  if (text_Label) text_Label->text = std::to_string(score) + " levels until saving";
  animationRoutine = StartRoutine(AnimateText(kAnimationSeconds, kEndScale));
}

Routine LeftToSaveContainer::AnimateText(float duration, float endScale) {
  const Vector3 start = startScale_LeftToSave;
  // The end scale is absolute in x and y, not a factor of the start; z is kept.
  const Vector3 end(endScale, endScale, start.z);
  const float third = duration / 3.0f;
  float t = 0.0f;
  while (t < duration) {
    // No branch handles the middle third, so the text holds there. With 5 s, fading out starts
    // after about 3.33 s, and at 4.17 s u is 0.5, giving half opacity and a scale midway.
    if (t < third) {
      if (text_Label) text_Label->color = Color(1.0f, 1.0f, 1.0f, t / third);
      transform().localScale = start;
    } else if (t > 2.0f * third) {
      const float u = (t - 2.0f * third) / third;
      if (text_Label) text_Label->color = Color(1.0f, 1.0f, 1.0f, 1.0f - u);
      transform().localScale = Vector3::Lerp(start, end, u);
    }
    t += Time::deltaTime();
    co_await NextFrame{};
  }
  // The last frame in the loop stops short of u = 1, so the final values are set here.
  if (text_Label) text_Label->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
  transform().localScale = end;
}

}  // namespace cg
