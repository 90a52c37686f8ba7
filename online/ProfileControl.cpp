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

namespace {
constexpr float kCopiedNoticeSeconds = 2.0f;  // real time: the menu may sit in any state

Routine ShowCopiedNotice(Ref<Text> caption) {
  const std::string before = caption ? caption->text : std::string();
  if (caption) caption->text = "Copied";
  co_await WaitForSecondsRealtime{kCopiedNoticeSeconds};
  if (caption) caption->text = before;
}
}  // namespace

void ProfileControl::CopyToClipboard() {
  Clipboard::SetText(clipboardText);
  Button* button = copyToClipboardBut.get();
  Text* caption = button ? button->gameObject().GetComponentInChildren<Text>() : nullptr;
  if (!caption) return;
  // A click while the notice shows copies again; the notice already says so.
  if (!copiedNotice_.done()) return;
  copiedNotice_ = StartRoutine(ShowCopiedNotice(caption));
}

}  // namespace cg
