// StartMenuOnlineProfile.cpp -- the profile card: name, Game ID, best score and a button that
// copies name and Game ID for the player to keep.
#include "names/SceneNames.h"
#include "online/ProfileControl.h"
#include "scenes/StartMenuOnline.h"
#include "scenes/StartMenuOnlineWidgets.h"

namespace cg {

using namespace online_widgets;

namespace {
// Three caption and value lines down the left, the copy button at the right edge.
struct CardDesign {
  static constexpr float lineHeight = 30.0f;
  static constexpr float captionWidth = 90.0f;
  static constexpr float valueWidth = 160.0f;  // a name of 15 letters, a Game ID of up to 14
  static constexpr int valueFont = 16;
  static constexpr Vector2 copySize{60.0f, 28.0f};
  // Clear of the menu's title, which begins just right of the card.
  static constexpr Vector2 size{270.0f, 120.0f};
};

Text& Line(GameObject& card, int index, const char* caption, const char* valueName) {
  const float y = -12.0f - CardDesign::lineHeight * static_cast<float>(index);
  Label(Placed(card, std::string(valueName) + "Caption", {0, 1}, {12, y},
               {CardDesign::captionWidth, CardDesign::lineHeight}),
        caption, 16, Look::dim, TextAnchor::MiddleLeft);
  return Label(Placed(card, valueName, {0, 1}, {12 + CardDesign::captionWidth, y},
                      {CardDesign::valueWidth, CardDesign::lineHeight}),
               "", CardDesign::valueFont, Look::text, TextAnchor::MiddleLeft);
}
}  // namespace

void BuildOnlineProfileCard(GameObject& slot, GameObject& sceneControl) {
  GameObject& card = Placed(slot, names::kProfileCard, {0, 1}, {0, 0}, CardDesign::size);
  Fill(card, Look::panel);  // a thing on the screen: it takes the clicks on it
  auto& profile = sceneControl.AddComponent<ProfileControl>();
  profile.nameText = &Line(card, 0, "Name", names::kNameText);
  profile.idText = &Line(card, 1, "Game ID", names::kIdText);
  profile.scoreText = &Line(card, 2, "Best score", names::kScoreText);
  profile.copyToClipboardBut =
      &TextButton(card, names::kCopyButton, "Copy", {1, 0}, {-8, 8}, CardDesign::copySize);
}

}  // namespace cg
