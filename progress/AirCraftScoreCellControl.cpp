// AirCraftScoreCellControl.cpp -- count, locked part and change fade of one score cell.
#include "progress/AirCraftScoreCellControl.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "progress/ScoreSupport.h"

namespace cg {

// Keeps one cell's kill count and lock state and writes them to the labels of two child parts, of
// which at most one is active. Start finds the parts and labels by name and applies the flags and
// unlock level already in the fields. Later calls change those fields first and then refresh only
// what depends on them. A missing part or label is logged at Start, and the direct label and part
// updates then pass over it.
CG_REFLECT(AirCraftScoreCellControl, CG_FIELD(destroyedAirCraft), CG_FIELD(NoCellFlag),
           CG_FIELD(UnknownAirCraftFlag), CG_FIELD(UnknownAirCraftScore),
           CG_FIELD(destroyedAirCraft_label), CG_FIELD(unknownAirCraft_label),
           CG_FIELD(fadeDuration_destroy_Change), CG_FIELD(destroyedAirCraft_Change_label),
           CG_FIELD(startColorAirCraft_destroy_Change), CG_FIELD(currentFadeRoutine_destroy_Change),
           CG_FIELD(AirCraftCellObj), CG_FIELD(UnknownAirCraftCellObj),
           CG_OP(AddAirCraftDestroyScore), CG_OP(CellVisualisationControl),
           CG_OP(UnknownAirCraftCellControl))

namespace {

// A null parent returns null without a message, since Start has already logged the missing part;
// only a label missing from a part that exists is reported here.
Text* LabelIn(const GameObject* parent, const char* name) {
  GameObject* o = parent ? parent->FindChild(name) : nullptr;
  Text* t = o ? o->GetComponent<Text>() : nullptr;
  if (parent && !t) Log::Error(std::string("Target object not found: ") + name);
  return t;
}

}  // namespace

void AirCraftScoreCellControl::Start() {
  AirCraftCellObj = gameObject().FindChild(names::kAirCraft_Parts);
  if (!AirCraftCellObj) Log::Error("Target object not found: AirCraft_Parts");
  UnknownAirCraftCellObj = gameObject().FindChild(names::kUNKNOWN_Parts);
  if (!UnknownAirCraftCellObj) Log::Error("Target object not found: UNKNOWN_Parts");
  destroyedAirCraft_label = LabelIn(AirCraftCellObj.get(), names::kAIRCRAFT_Count);
  destroyedAirCraft_Change_label = LabelIn(AirCraftCellObj.get(), names::kAIRCRAFT_Count_Change);
  unknownAirCraft_label = LabelIn(UnknownAirCraftCellObj.get(), names::kFrontText);

  if (destroyedAirCraft_Change_label) {
    // Taken before any fade can alter the label, so each later fade starts from the designed
    // colour and not from a half-faded one.
    startColorAirCraft_destroy_Change = destroyedAirCraft_Change_label->color;
    destroyedAirCraft_Change_label->text.clear();
  }
  ShowParts();
  if (unknownAirCraft_label)
    unknownAirCraft_label->text = std::to_string(UnknownAirCraftScore) + " LVL";
}

// NoCellFlag wins over the lock: with both flags set, both parts are off. With only
// UnknownAirCraftFlag set the locked part shows, and with neither the count does.
void AirCraftScoreCellControl::ShowParts() {
  if (AirCraftCellObj) AirCraftCellObj->SetActive(!NoCellFlag && !UnknownAirCraftFlag);
  if (UnknownAirCraftCellObj) UnknownAirCraftCellObj->SetActive(UnknownAirCraftFlag && !NoCellFlag);
}

void AirCraftScoreCellControl::AddAirCraftDestroyScore(int score) {
  // The previous fade has to end first, or two routines would write text and colour to the same
  // label.
  StopRoutine(currentFadeRoutine_destroy_Change);
  // Only a positive score needs a sign added: 1 gives "+1", while -2 already reads "-2" and 0
  // stays "0".
  const std::string change = (score > 0 ? "+" : "") + std::to_string(score);
  currentFadeRoutine_destroy_Change =
      StartRoutine(FadeChangeText(destroyedAirCraft_Change_label, change,
                                  startColorAirCraft_destroy_Change, fadeDuration_destroy_Change));
  // Saturate rather than wrap: the count is only ever shown capped.
  const std::int64_t sum = std::int64_t{destroyedAirCraft} + score;
  // The sum is made in 64 bits because the int addition could overflow before the clamp saw it. At
  // 2147483647, one more kill leaves the count where it is.
  destroyedAirCraft = static_cast<int>(
      std::clamp<std::int64_t>(sum, std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX}));
  if (destroyedAirCraft_label) destroyedAirCraft_label->text = CappedScoreText(destroyedAirCraft);
}

void AirCraftScoreCellControl::CellVisualisationControl(bool invisibleCell,
                                                        bool visibleUnknownAirCraftCell) {
  // Unchanged flags need no work, because Start has applied the initial ones. Flags changed before
  // Start are stored here and shown when Start calls ShowParts.
  if (invisibleCell == NoCellFlag && visibleUnknownAirCraftCell == UnknownAirCraftFlag) return;
  NoCellFlag = invisibleCell;
  UnknownAirCraftFlag = visibleUnknownAirCraftCell;
  ShowParts();
}

void AirCraftScoreCellControl::UnknownAirCraftCellControl(int UnlockLVL) {
  // Skipping an equal level is sound because Start writes the label from the same field.
  if (UnlockLVL == UnknownAirCraftScore) return;
  UnknownAirCraftScore = UnlockLVL;
  if (unknownAirCraft_label) unknownAirCraft_label->text = std::to_string(UnlockLVL) + " LVL";
}

}  // namespace cg
