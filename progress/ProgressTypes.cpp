// ProgressTypes.cpp -- the one list of this folder's component classes.
#include "progress/ProgressTypes.h"

#include "platform/core/Reflection.h"
#include "progress/AirCraftScoreCellControl.h"
#include "progress/CityesControl.h"
#include "progress/FIM92StingerStoreItemControl.h"
#include "progress/HAWKStoreItemControl.h"
#include "progress/IglaStoreItemControl.h"
#include "progress/LeaveBattleNote.h"
#include "progress/LeftToSaveContainer.h"
#include "progress/MoneyVisualisation.h"
#include "progress/RadarStoreItemControl.h"
#include "progress/S300StoreItemControl.h"
#include "progress/SolveScoreAndSaving.h"
#include "progress/StoreControl.h"
#include "progress/StoreMainPageButtonsControl.h"

namespace cg {

// Hands this folder's component classes to the type registry in a single call. The list is kept by
// hand: a new component class needs its header included above and its name in the argument list,
// and a renamed or removed class has to be changed in both places.
void RegisterProgressTypes() {
  TypeRegistry::AddAll<AirCraftScoreCellControl, CityesControl, FIM92StingerStoreItemControl,
                       HAWKStoreItemControl, IglaStoreItemControl, LeaveBattleNote,
                       LeftToSaveContainer, MoneyVisualisation, RadarStoreItemControl,
                       S300StoreItemControl, SolveScoreAndSaving, StoreControl,
                       StoreMainPageButtonsControl>();
}

}  // namespace cg
