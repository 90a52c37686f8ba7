// ProfileControl.cpp -- the card's texts and the copied summary.
#include "online/ProfileControl.h"

#include "persistence/StringSecurity.h"
#include "platform/io/Clipboard.h"

namespace cg {

CG_REFLECT(ProfileControl, CG_FIELD(idText), CG_FIELD(nameText), CG_FIELD(scoreText),
           CG_FIELD(copyToClipboardBut), CG_FIELD(clipboardText), CG_OP(CopyToClipboard))

void ProfileControl::Start() {
  if (copyToClipboardBut) copyToClipboardBut->onClick.AddListener([this] { CopyToClipboard(); });
}

void ProfileControl::UpdateProfile(const GameData& gameData) {
  if (!gameData.playerData) return;
  const PlayerData& player = *gameData.playerData;
  // Without a number the card keeps whatever Game ID it showed; the copy says "no id".
  std::string gameId = "no id";
  if (player.ID > 0) {
    gameId = StringSecurity::NumberEncrypt(player.ID, encryptionKey);
    if (idText) idText->text = gameId;
  }
  if (nameText) nameText->text = player.UserName;
  if (scoreText) scoreText->text = std::to_string(player.BestLockLevelScore);
  clipboardText = "Tavrion\nUSER NAME: " + player.UserName + "\nGAME ID: " + gameId;
}

void ProfileControl::CopyToClipboard() {
  Clipboard::SetText(clipboardText);
}

}  // namespace cg
