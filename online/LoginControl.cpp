// LoginControl.cpp -- checks the typed name, then the Game ID, and hands both to the panel.
#include "online/LoginControl.h"

#include "online/NameRules.h"
#include "platform/core/Log.h"

namespace cg {

// Runs the login form from the OK click to the hand-over. Start finds the panel and attaches the
// click handler, which checks the two typed texts in turn and shows at most one warning per click.
// Only when both pass does the panel receive them, still as texts.
CG_REFLECT(LoginControl, CG_FIELD(nameInputField), CG_FIELD(gameIDInputField), CG_FIELD(okButton),
           CG_FIELD(minNameLength), CG_FIELD(maxNameLength), CG_FIELD(RegLogControlGO),
           CG_FIELD(regLogControl), CG_OP(OnOKButtonClicked))

void LoginControl::Start() {
  if (RegLogControlGO) regLogControl = RegLogControlGO->GetComponent<RegLogControl>();
  if (!regLogControl) Log::Error("Component not found: RegLogControl");
  if (okButton) okButton->onClick.AddListener([this] { OnOKButtonClicked(); });
}

bool LoginControl::CheckCharacters(const std::string& input) {
  return online::OnlyLettersAndDigits(input);
}

void LoginControl::OnOKButtonClicked() {
  if (!nameInputField || !gameIDInputField || !regLogControl) return;
  // Copied before the field is cleared, so the checks and the hand-over still have the typed name.
  std::string name = nameInputField->text;
  nameInputField->SetText("");  // the Game ID stays, to be corrected
  if (auto warning = online::TextWarning(name, minNameLength, maxNameLength, "login name")) {
    regLogControl->PrintWarninMessage(*warning);
    return;
  }
  const std::string gameId = gameIDInputField->text;
  // The Game ID is held to the name's limits: with the defaults 5 and 15, "1234" is refused as too
  // short.
  if (auto warning = online::TextWarning(gameId, minNameLength, maxNameLength, "login Game ID"))
    regLogControl->PrintWarninMessage(*warning);
  else
    regLogControl->SetNameAndGameID(name, gameId);
}

}  // namespace cg
