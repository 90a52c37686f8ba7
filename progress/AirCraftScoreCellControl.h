// AirCraftScoreCellControl.h -- one aircraft type's score cell: the kill count with its fading
// "+1", or while the type is locked, the level score that unlocks it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace cg {

class AirCraftScoreCellControl : public Behaviour {
  CG_COMPONENT(AirCraftScoreCellControl)
 public:
  int destroyedAirCraft = 0;
  bool NoCellFlag = false;                   // designer: the cell shows nothing
  bool UnknownAirCraftFlag = false;          // designer: the locked part shows instead of the count
  int UnknownAirCraftScore = 0;              // designer: the unlock level on the locked part
  Ref<Text> destroyedAirCraft_label;         // "AirCraft_Parts/AIRCRAFT_Count"
  Ref<Text> unknownAirCraft_label;           // "UNKNOWN_Parts/FrontText"
  float fadeDuration_destroy_Change = 1.0f;  // s of frame time
  Ref<Text> destroyedAirCraft_Change_label;  // "AirCraft_Parts/AIRCRAFT_Count_Change"
  Color startColorAirCraft_destroy_Change = Color::white();  // read from the label at start
  RoutineHandle currentFadeRoutine_destroy_Change;
  Ref<GameObject> AirCraftCellObj;         // "AirCraft_Parts"
  Ref<GameObject> UnknownAirCraftCellObj;  // "UNKNOWN_Parts"

  void Start() override;

  void AddAirCraftDestroyScore(int score);
  void CellVisualisationControl(bool invisibleCell, bool visibleUnknownAirCraftCell);
  void UnknownAirCraftCellControl(int UnlockLVL);

 private:
  void ShowParts();
};

}  // namespace cg
