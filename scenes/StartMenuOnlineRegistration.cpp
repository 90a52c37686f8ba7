// StartMenuOnlineRegistration.cpp -- the registration and login panel: a backdrop over the
// menu, the two forms side by side, the warning box above them and the cover that blocks both
// while the server's answer is awaited.
#include "names/SceneNames.h"
#include "online/LoginControl.h"
#include "online/RegLogControl.h"
#include "online/RegistrationControl.h"
#include "scenes/StartMenuOnline.h"
#include "scenes/StartMenuOnlineWidgets.h"

namespace cg {

using namespace online_widgets;

namespace {
// Two 300-unit forms side by side in a 680 x 360 panel, or one over the other in a 680 x 600 one
// upright; fields tall enough for a thumb. The panel keeps clear of the news box (low on the
// left, or at the bottom upright), which shows through the dimmed menu.
struct PanelDesign {
  static constexpr Place panel{Spot({0.5f, 0.5f}, {150, 30}, {680, 360}).Centred(),
                               Spot({0.5f, 0.5f}, {0, 90}, {680, 600}).Centred()};
  static constexpr Vector2 formSize{310.0f, 230.0f};
  static constexpr Place registration{Spot({0.5f, 0.0f}, {-170, 24}, formSize),
                                      Spot({0.5f, 1.0f}, {0, -128}, {600, 200})};
  static constexpr Place login{Spot({0.5f, 0.0f}, {170, 24}, formSize),
                               Spot({0.5f, 0.0f}, {0, 24}, {600, 230})};
  static constexpr Vector2 fieldSize{270.0f, 44.0f};
  static constexpr Vector2 okSize{140.0f, 48.0f};
  static constexpr float okY = 16.0f;                      // from the form's bottom edge
  static constexpr Color form{0.16f, 0.21f, 0.15f, 1.0f};  // lighter than the panel and fields
};

GameObject& Form(GameObject& panel, const char* name, const char* title, const Place& place) {
  GameObject& form = Placed(panel, name, place);
  Panel(form, PanelDesign::form);
  Label(Placed(form, "Title", {0.5f, 1}, {0, -20}, {290, 30}), title, 20, Look::gold,
        TextAnchor::MiddleCenter);
  return form;
}
}  // namespace

void BuildOnlineRegistrationPanel(GameObject& slot, const StartMenuOnlineSlots& slots) {
  GameObject& backdrop = Stretched(slot, "RegLogBackground");
  Fill(backdrop, Look::backdrop);  // the menu under it takes no clicks
  backdrop.SetActive(false);

  GameObject& panel = Placed(slot, StartMenuOnlinePaths::regLogPanel, PanelDesign::panel);
  Fill(panel, Look::dialog);
  auto& control = panel.AddComponent<RegLogControl>();
  control.SceneButs = slots.menuButtons;
  control.ScoreField = slots.scoreField;
  control.RegLogPanel = &panel;
  control.RegLogBackground = &backdrop;

  GameObject& registration =
      Form(panel, names::kRegistrationForm, "New player", PanelDesign::registration);
  auto& reg = registration.AddComponent<RegistrationControl>();
  reg.nameInputField = &TextInput(registration, names::kNameInput, "Name (5-15 letters, digits)",
                                  {0.5f, 1}, {0, -72}, PanelDesign::fieldSize);
  reg.okButton = &TextButton(registration, names::kOkButton, "Register", {0.5f, 0},
                             {0, PanelDesign::okY}, PanelDesign::okSize);
  reg.RegLogControlGO = &panel;
  control.RegistrationControlGO = &registration;

  GameObject& login = Form(panel, names::kLoginForm, "I have a Game ID", PanelDesign::login);
  auto& log = login.AddComponent<LoginControl>();
  log.nameInputField =
      &TextInput(login, names::kNameInput, "Name", {0.5f, 1}, {0, -58}, PanelDesign::fieldSize);
  log.gameIDInputField = &TextInput(login, names::kGameIDInput, "Game ID", {0.5f, 1}, {0, -110},
                                    PanelDesign::fieldSize);
  log.okButton = &TextButton(login, names::kOkButton, "Log in", {0.5f, 0}, {0, PanelDesign::okY},
                             PanelDesign::okSize);
  log.RegLogControlGO = &panel;
  control.LoginControlGO = &login;

  Label(Placed(panel, "Heading", {0.5f, 1}, {0, -28}, {640, 36}), "Join the world leaderboard", 24,
        Look::text, TextAnchor::MiddleCenter);

  GameObject& warning = Placed(panel, names::kWarningPanel, {0.5f, 1}, {0, -72}, {640, 44});
  Panel(warning, Look::warning);
  control.WarningPanel = &warning;
  control.warningText =
      &Label(Stretched(warning, names::kWarningText), "", 17, Look::text, TextAnchor::MiddleCenter);
  warning.SetActive(false);

  // Last, so it lies over both forms and takes their clicks.
  GameObject& cover = Stretched(panel, names::kRegLogBlockPanel);
  Fill(cover, Look::backdrop);
  Label(Stretched(cover, names::kText), "Waiting for the server...", 22, Look::gold,
        TextAnchor::MiddleCenter);
  control.RegLogBlockPanel = &cover;
  cover.SetActive(false);

  panel.SetActive(false);
}

}  // namespace cg
