// StartMenuOnlineProfile.cpp -- the profile card: name, Game ID, best score and a button that
// copies name and Game ID for the player to keep.
#include "online/ProfileControl.h"
#include "scenes/StartMenuOnline.h"
#include "scenes/StartMenuOnlineWidgets.h"

namespace cg {

using namespace online_widgets;

namespace {
// Three caption and value lines down the left, the copy button at the right edge.
struct CardDesign {
  static constexpr float lineHeight = 30.0f;
  static constexpr float captionWidth = 100.0f;
  static constexpr float valueWidth = 150.0f;
  static constexpr Vector2 copySize{56.0f, 56.0f};
};

Text& Line(GameObject& card, int index, const char* caption, const char* valueName) {
  const float y = -12.0f - CardDesign::lineHeight * static_cast<float>(index);
  Label(Placed(card, std::string(valueName) + "Caption", {0, 1}, {12, y},
               {CardDesign::captionWidth, CardDesign::lineHeight}),
        caption, 16, Look::dim, TextAnchor::MiddleLeft);
  return Label(Placed(card, valueName, {0, 1}, {12 + CardDesign::captionWidth, y},
                      {CardDesign::valueWidth, CardDesign::lineHeight}),
               "", 18, Look::text, TextAnchor::MiddleLeft);
}
}  // namespace

void BuildOnlineProfileCard(GameObject& slot, GameObject& sceneControl) {
  GameObject& card = Stretched(slot, "ProfileCard");
  Fill(card, Look::panel);
  auto& profile = sceneControl.AddComponent<ProfileControl>();
  profile.nameText = &Line(card, 0, "Name", "NameText");
  profile.idText = &Line(card, 1, "Game ID", "IdText");
  profile.scoreText = &Line(card, 2, "Best score", "ScoreText");
  profile.copyToClipboardBut =
      &TextButton(card, "CopyButton", "Copy", {1, 0.5f}, {-40, 0}, CardDesign::copySize);
}

}  // namespace cg
