// LoginControl.h -- the login form: a name, a Game ID and an OK button.
#pragma once

#include <cstdint>
#include <string>

#include "online/RegLogControl.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace cg {

class LoginControl : public Behaviour {
  CG_COMPONENT(LoginControl)
 public:
  Ref<InputField> nameInputField;
  Ref<InputField> gameIDInputField;
  Ref<Button> okButton;
  std::int32_t minNameLength = 5;
  std::int32_t maxNameLength = 15;
  Ref<GameObject> RegLogControlGO;   // carries the panel
  Ref<RegLogControl> regLogControl;  // found

  void Start() override;
  void OnOKButtonClicked();
  static bool CheckCharacters(const std::string& input);
};

}  // namespace cg
