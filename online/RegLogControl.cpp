// RegLogControl.cpp -- showing and hiding the panel's parts, and the hand-over to the driver.
#include "online/RegLogControl.h"

#include "names/SceneNames.h"
#include "online/JsonFields.h"
#include "online/LoginControl.h"
#include "online/NameInputManager.h"
#include "online/RegistrationControl.h"
#include "persistence/StringSecurity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace cg {

// Switches between the menu's own buttons and score field and the registration and login panel,
// and carries a submitted name and Game ID to NameInputManager. Each public method runs SetUp
// first, so a call works even before the links to the driver and both forms were looked up. The
// driver in turn calls back here to open, block, warn and close.
CG_REFLECT(RegLogControl, CG_FIELD(SceneButs), CG_FIELD(ScoreField), CG_FIELD(RegLogPanel),
           CG_FIELD(RegLogBackground), CG_FIELD(WarningPanel), CG_FIELD(warningText),
           CG_FIELD(RegLogBlockPanel), CG_FIELD(RegistrationControlGO),
           CG_FIELD(registrationControl), CG_FIELD(LoginControlGO), CG_FIELD(loginControl),
           CG_FIELD(nameInputManager), CG_OP(OpenRegLogPanel), CG_OP(CloseRegLogPanel),
           CG_OP(BlockRegLogPanel), CG_OP(PrintWarninMessage))

namespace {
// Unset references are skipped, and an object already in the wanted state is left untouched, so
// repeated calls cause no second switch.
void SetActive(const Ref<GameObject>& o, bool active) {
  if (o && o->activeSelf() != active) o->SetActive(active);
}
}  // namespace

void RegLogControl::SetUp() {
  // A found registrationControl marks the setup as done; until then each call repeats the lookups
  // and hides the block and warning panels again.
  if (registrationControl) return;
  if (GameObject* control = scene().Find(names::kSceneControl))
    nameInputManager = control->GetComponent<NameInputManager>();
  if (!nameInputManager) Log::Error("Target object not found: SceneControl");
  if (RegistrationControlGO)
    registrationControl = RegistrationControlGO->GetComponent<RegistrationControl>();
  if (!registrationControl) Log::Error("Component not found: RegistrationControl");
  if (LoginControlGO) loginControl = LoginControlGO->GetComponent<LoginControl>();
  if (!loginControl) Log::Error("Component not found: LoginControl");
  SetActive(RegLogBlockPanel, false);
  SetActive(WarningPanel, false);
}

void RegLogControl::OpenRegLogPanel() {
  SetUp();
  SetActive(SceneButs, false);
  SetActive(ScoreField, false);
  SetActive(RegLogPanel, true);
  SetActive(RegLogBackground, true);
}

void RegLogControl::CloseRegLogPanel() {
  SetUp();
  SetActive(SceneButs, true);
  SetActive(ScoreField, true);
  SetActive(RegLogPanel, false);
  SetActive(RegLogBackground, false);
  SetActive(WarningPanel, false);
}

void RegLogControl::BlockRegLogPanel(bool block) {
  SetUp();
  SetActive(RegLogBlockPanel, block);
}

void RegLogControl::PrintWarninMessage(std::string text) {
  SetUp();
  OpenRegLogPanel();
  // Shown only after both SetUp runs, since a setup pass hides this panel.
  SetActive(WarningPanel, true);
  if (warningText) warningText->text = std::move(text);
}

void RegLogControl::SetParametersForRegistrAndLogin(std::int32_t minTextLength,
                                                    std::int32_t maxTextLength) {
  // The forms must be found before the limits can be copied over their own defaults.
  SetUp();
  if (registrationControl) {
    registrationControl->minNameLength = minTextLength;
    registrationControl->maxNameLength = maxTextLength;
  }
  if (loginControl) {
    loginControl->minNameLength = minTextLength;
    loginControl->maxNameLength = maxTextLength;
  }
}

void RegLogControl::SetNameAndGameID(std::string name, std::string gameID) {
  SetUp();
  // A Game ID that does not decipher reads as -1, which the driver shows as a warning.
  std::int32_t number =
      gameID == "0" ? 0
                    : online::TruncToInt32(StringSecurity::NumberDecrypt(gameID, encryptionKey));
  // Hidden before the hand-over, so a warning the driver raises in response stays visible. The
  // driver takes 0 as a new registration, a positive number as a login, and stores a negative one
  // as an error code.
  SetActive(WarningPanel, false);
  if (nameInputManager) nameInputManager->SetNewNameAndGameID(std::move(name), number);
}

}  // namespace cg
