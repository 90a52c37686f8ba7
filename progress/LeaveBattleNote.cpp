// LeaveBattleNote.cpp -- the note follows the saved best level score and the save-point rule.
#include "progress/LeaveBattleNote.h"

#include <memory>

#include "persistence/GameData.h"
#include "persistence/SaveAccess.h"
#include "persistence/SaveLoadData.h"
#include "progress/SolveScoreAndSaving.h"

namespace cg {

// Each Update loads the saved data, turns the best level score into a save point and writes the
// matching sentence to the label. Without a label, save manager, game data or player data, the
// text stays as it was.
CG_REFLECT(LeaveBattleNote, CG_FIELD(noteLabel), CG_FIELD(saveLoadData), CG_FIELD(continueText),
           CG_FIELD(fromStartText))

void LeaveBattleNote::Start() {
  if (!noteLabel) noteLabel = GetComponent<Text>();
  saveLoadData = FindSaveManager(gameObject());
}

std::string LeaveBattleNote::NoteFor(int bestLevelScore) const {
  const int from = SolveScoreAndSaving::LastSavePoint(bestLevelScore);
  // A save point of 0 or less counts as none, so the number is appended only to continueText.
  return from > 0 ? continueText + std::to_string(from) : fromStartText;
}

void LeaveBattleNote::Update() {
  Text* label = noteLabel.get();
  SaveLoadData* saves = saveLoadData.get();
  if (!label || !saves) return;
  std::shared_ptr<GameData> gameData = LoadGameDataLogged(*saves);
  if (!gameData || !gameData->playerData) return;
  std::string note = NoteFor(gameData->playerData->BestLockLevelScore);
  // The label is written only when the sentence differs, so most frames leave its text untouched.
  if (label->text != note) label->text = std::move(note);
}

}  // namespace cg
