// ProfileControl.h -- the profile card: name, Game ID, best score, and a copy button.
#pragma once

#include <string>

#include "persistence/GameData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/io/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace cg {

class ProfileControl : public Behaviour {
  CG_COMPONENT(ProfileControl)
 public:
  Ref<Text> idText;
  Ref<Text> nameText;
  Ref<Text> scoreText;
  Ref<Button> copyToClipboardBut;
  std::string clipboardText;
  // The Game ID key: only its length takes part in the number cipher.
  std::string encryptionKey = Settings::Get().gameIdKey();

  void Start() override;
  void UpdateProfile(const GameData& gameData);
  // Also says "Copied" on the copy button for a moment, so the player sees the copy happen.
  void CopyToClipboard();

 private:
  RoutineHandle copiedNotice_;
};

}  // namespace cg
