// RegistrationControl.cpp -- checks the typed name and hands it to the panel.
#include "online/RegistrationControl.h"

#include "online/NameRules.h"
#include "platform/core/Log.h"

namespace cg {

// Takes a name from the input field when OK is pressed and either warns about it or passes it on
// for registration. Start must have found the RegLogControl first, because both outcomes go
// through it.
CG_REFLECT(RegistrationControl, CG_FIELD(nameInputField), CG_FIELD(okButton),
           CG_FIELD(minNameLength), CG_FIELD(maxNameLength), CG_FIELD(RegLogControlGO),
           CG_FIELD(regLogControl), CG_OP(OnOKButtonClicked))

void RegistrationControl::Start() {
  if (RegLogControlGO) regLogControl = RegLogControlGO->GetComponent<RegLogControl>();
  if (!regLogControl) Log::Error("Component not found: RegLogControl");
  if (okButton) okButton->onClick.AddListener([this] { OnOKButtonClicked(); });
}

bool RegistrationControl::CheckCharacters(const std::string& input) {
  return online::OnlyLettersAndDigits(input);
}

void RegistrationControl::OnOKButtonClicked() {
  if (!nameInputField || !regLogControl) return;
  std::string name = nameInputField->text;
  // The name was copied above, so clearing the field loses nothing; a rejected name has to be
  // typed again.
  nameInputField->SetText("");
  if (auto warning = online::TextWarning(name, minNameLength, maxNameLength, "name"))
    regLogControl->PrintWarninMessage(*warning);
  else
    regLogControl->SetNameAndGameID(name, "0");
}

}  // namespace cg
