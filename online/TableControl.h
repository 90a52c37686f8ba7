// TableControl.h -- lays the leaderboard's rows out from the row template.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class TableControl : public Behaviour {
  CG_COMPONENT(TableControl)
 public:
  Ref<GameObject> playerRowContainet;  // holds the rows and the template
  Ref<GameObject> playerRow;           // the child "PlayerScoreRow", kept inactive
  float rowHeight = 25.0f;             // UI units between rows
  std::int32_t rowCount = 1;           // slot of the next row; the first sits one row down

  void Start() override;
  // A copy of the template at the next slot: rank, name, score, and the own-row mark.
  void AddScoreRow(std::int32_t pos, std::string username, std::int32_t score, bool aim);
  // Every row but the template.
  void DeleteAllRows();

 private:
  bool FindTemplate();
};

}  // namespace cg
