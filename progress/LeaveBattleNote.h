// LeaveBattleNote.h -- the line under "MAIN MENU" in the pause panel: where the next battle can
// start once the player leaves this one.
//
// Leaving drops the battle's level score, and nothing on the button said so. What is kept is the
// best level score, so a later battle continues from the last save point at or below it (the
// start menu's CONTINUE); below the first save point there is none, and the next battle starts
// from the beginning.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace cg {

class SaveLoadData;

class LeaveBattleNote : public Behaviour {
  CG_COMPONENT(LeaveBattleNote)
 public:
  Ref<Text> noteLabel;  // on this object
  Ref<SaveLoadData> saveLoadData;
  std::string continueText = "Continue next time from level ";  // followed by the level
  std::string fromStartText = "Not saved yet: next time from the start";

  void Start() override;
  // Only while the pause panel shows; the best level score may have risen since it last did.
  void Update() override;

  // The note for a best level score.
  std::string NoteFor(int bestLevelScore) const;
};

}  // namespace cg
