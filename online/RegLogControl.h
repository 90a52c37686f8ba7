// RegLogControl.h -- the registration and login panel: two forms, a warning box and a cover
// that blocks the forms while an answer is awaited.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/io/Settings.h"
#include "platform/ui/Text.h"

namespace cg {

class RegistrationControl;
class LoginControl;
class NameInputManager;

class RegLogControl : public Behaviour {
  CG_COMPONENT(RegLogControl)
 public:
  Ref<GameObject> SceneButs;         // the menu's buttons, hidden while the panel is open
  Ref<GameObject> ScoreField;        // the menu's score field, likewise
  Ref<GameObject> RegLogPanel;       // the panel
  Ref<GameObject> RegLogBackground;  // its backdrop
  Ref<GameObject> WarningPanel;      // the warning box
  Ref<Text> warningText;
  Ref<GameObject> RegLogBlockPanel;  // the cover over the forms
  Ref<GameObject> RegistrationControlGO;
  Ref<RegistrationControl> registrationControl;  // found
  Ref<GameObject> LoginControlGO;
  Ref<LoginControl> loginControl;          // found
  Ref<NameInputManager> nameInputManager;  // found on "SceneControl"
  // The Game ID key: only its length takes part in the number cipher.
  std::string encryptionKey = Settings::Get().gameIdKey();

  void OpenRegLogPanel();
  void CloseRegLogPanel();
  void BlockRegLogPanel(bool block);
  void PrintWarninMessage(std::string text);
  void SetParametersForRegistrAndLogin(std::int32_t minTextLength, std::int32_t maxTextLength);
  // gameID "0" registers the name; any other text is a Game ID to log in with.
  void SetNameAndGameID(std::string name, std::string gameID);

 private:
  void SetUp();
};

}  // namespace cg
