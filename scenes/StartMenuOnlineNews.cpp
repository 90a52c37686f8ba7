// StartMenuOnlineNews.cpp -- the version label and the news box, which stays hidden until the
// server sends a message and then grows downwards with it.
#include "names/SceneNames.h"
#include "online/GameVersionControl.h"
#include "online/MessagePanel.h"
#include "scenes/StartMenuOnline.h"
#include "scenes/StartMenuOnlineWidgets.h"

namespace cg {

using namespace online_widgets;

namespace {
// A 420-unit wide box: a 30-unit title strip above a message area sized to its text.
struct NewsDesign {
  static constexpr float width = 420.0f;
  static constexpr float titleHeight = 34.0f;
  static constexpr float startHeight = 96.0f;  // before the first message
  // The box hangs from the top of the container the menu keeps for it (low on the left, or at
  // the bottom upright), so a message of several lines still fits as it grows.
  static constexpr float top = 0.0f;
};
}  // namespace

void BuildOnlineNewsBox(GameObject& slot, GameObject& netControl, GameObject& onlineScreen,
                        Text* versionLabel) {
  GameObject& news = Stretched(slot, names::kNews);
  // The two behaviours sit outside the container they watch, so they keep polling while the
  // menu hides it (and ignore what arrives meanwhile).
  GameObject& driver = slot.scene().CreateObject(StartMenuOnlinePaths::newsDriver);
  auto& version = driver.AddComponent<GameVersionControl>();
  version.gameVersionOnScreen =
      versionLabel ? versionLabel
                   : &Label(Placed(news, names::kVersionText, {0, 1}, {4, -12}, {200, 24}), "", 15,
                            Look::dim, TextAnchor::MiddleLeft);

  // The message area's rect is the one laid out to the text; the title strip hangs above it.
  GameObject& box = Placed(news, names::kMassageBox, {0.5f, 1},
                           {0, NewsDesign::top - NewsDesign::titleHeight}, {0, 0});
  RectTransform& rect = RectOf(box);
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {NewsDesign::width, NewsDesign::startHeight};
  rect.anchoredPosition = {
      0, NewsDesign::top - NewsDesign::titleHeight - NewsDesign::startHeight * 0.5f};
  Image& messageArea = Panel(box, Look::panel);
  GameObject& message = Stretched(box, "MessageText");
  RectOf(message).SetOffsetMin({8, 0});
  RectOf(message).SetOffsetMax({-8, 0});
  Text& messageText = Label(message, "", 16, Look::text, TextAnchor::UpperLeft);

  GameObject& title =
      Placed(box, "TitleArea", {0.5f, 1}, {0, 0}, {NewsDesign::width, NewsDesign::titleHeight});
  RectOf(title).pivot = {0.5f, 0};
  Image& titleArea = Panel(title, Look::button);
  Text& titleText =
      Label(Stretched(title, "TitleText"), "", 18, Look::gold, TextAnchor::MiddleCenter);
  titleText.wrap = false;  // one line across the strip
  box.SetActive(false);

  auto& panel = driver.AddComponent<MessagePanel>();
  panel.netControl = &netControl;
  panel.ProfileTableMassageConteinerGO = &onlineScreen;
  panel.massageBoxGO = &box;
  panel.titleText = &titleText;
  panel.messageText = &messageText;
  panel.panelRect = &rect;
  panel.massageBox = &rect;
  panel.panelImage = &titleArea;
  panel.panelImage_1 = &messageArea;
}

}  // namespace cg
