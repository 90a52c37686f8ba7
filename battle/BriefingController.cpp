// BriefingController.cpp -- slides, buttons and the hand-back to the battle screen.
#include "battle/BriefingController.h"

namespace cg {

// Runs the briefing as a small state machine on slideNum: StartBriefing swaps the battle controls
// for the panel and shows slide 1, Next replaces the text for slides 2 and 3, and Close swaps the
// controls back. briefingEnded is false only between opening and closing.
CG_REFLECT(BriefingController, CG_FIELD(briefingPanel), CG_FIELD(generalObj), CG_FIELD(screenParts),
           CG_FIELD(nextButton), CG_FIELD(closeButton), CG_FIELD(briefingTitle),
           CG_FIELD(briefingText), CG_FIELD(briefingEnded), CG_FIELD(slideNum),
           CG_OP(StartBriefing), CG_OP(NextButtonClicked), CG_OP(CloseButtonClicked))

void BriefingController::Start() {
  // The handlers capture a Ref instead of a bare this, so a click that comes after this component
  // is gone does nothing.
  Ref<BriefingController> self(this);
  if (nextButton)
    nextButton->onClick.AddListener([self] {
      if (self) self->NextButtonClicked();
    });
  if (closeButton)
    closeButton->onClick.AddListener([self] {
      if (self) self->CloseButtonClicked();
    });
}

void BriefingController::StartBriefing() {
  briefingEnded = false;
  if (briefingPanel) briefingPanel->SetActive(true);
  if (screenParts) screenParts->SetActive(false);
  // An earlier briefing that reached slide 3 left the button disabled.
  if (nextButton) nextButton->interactable = true;
  slideNum = 1;
  if (generalObj) generalObj->SetActive(true);
  if (briefingTitle) briefingTitle->text = "Comander";
  if (briefingText)
    briefingText->text =
        "- Our intelligence reported that <color=#FF0000>enemy aircrafts</color> were flying "
        "towards <color=#00FF00>our capital</color>.";
}

void BriefingController::NextButtonClicked() {
  if (slideNum == 1) {
    if (briefingText)
      briefingText->text =
          "- Now you are the only one who is between <color=#FF0000>enemy aircrafts</color> and "
          "<color=#00FF00>our capital</color>.";
  } else if (slideNum == 2) {
    if (briefingText)
      briefingText->text = "- All hope is in you. <color=#00FF00>Good Luck!</color>";
    if (nextButton) nextButton->interactable = false;
  }
  // slideNum is the slide now on screen, so the tests above see the one being left: 1 loads the
  // second text, 2 the third.
  ++slideNum;
}

void BriefingController::CloseButtonClicked() {
  if (briefingPanel) briefingPanel->SetActive(false);
  if (screenParts) screenParts->SetActive(true);
  briefingEnded = true;
}

}  // namespace cg
