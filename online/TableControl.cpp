// TableControl.cpp -- rows copied from the template, placed by slot, removed all at once.
#include "online/TableControl.h"

#include <vector>

#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace cg {

// Fills a table by cloning one inactive template row into a container and stacking the copies
// downwards. The template is looked up by Start or by the first added row, whichever comes first,
// and stays among the container's children. Adding a row uses the slot in rowCount and moves it
// on; clearing the table sets it back.
CG_REFLECT(TableControl, CG_FIELD(playerRowContainet), CG_FIELD(playerRow), CG_FIELD(rowHeight),
           CG_FIELD(rowCount), CG_OP(DeleteAllRows))

namespace {

void SetLabel(GameObject& row, const char* child, const std::string& text) {
  GameObject* o = row.FindChild(child);
  Text* label = o ? o->GetComponent<Text>() : nullptr;
  if (label) label->text = text;
}

}  // namespace

void TableControl::Start() {
  // FindTemplate returns early for a template that is already set, without hiding it, so it is
  // hidden here.
  if (FindTemplate()) playerRow->SetActive(false);
}

// The first table may be asked for before this object's first frame.
bool TableControl::FindTemplate() {
  if (playerRow) return true;
  if (!playerRowContainet) {
    Log::Error("Target object not found: playerRowContainet");
    return false;
  }
  playerRow = playerRowContainet->FindChild(names::kPlayerScoreRow);
  if (!playerRow) {
    Log::Error("Target object not found: PlayerScoreRow");
    return false;
  }
  playerRow->SetActive(false);
  return true;
}

void TableControl::AddScoreRow(std::int32_t pos, std::string username, std::int32_t score,
                               bool aim) {
  if (!FindTemplate()) return;
  GameObject& row = scene().Instantiate(*playerRow, playerRowContainet.get());
  // With a rowHeight of 25, slot 1 lies at y -25 and slot 2 at -50.
  if (auto* rect = row.GetComponent<RectTransform>())
    rect->anchoredPosition = Vector2(0.0f, -rowHeight * static_cast<float>(rowCount));
  row.SetActive(true);
  SetLabel(row, names::kPoseText, std::to_string(pos));
  SetLabel(row, names::kNameText, username);
  SetLabel(row, names::kScoreText, std::to_string(score));
  if (GameObject* mark = row.FindChild(names::kBackGround)) mark->SetActive(aim);
  ++rowCount;
}

void TableControl::DeleteAllRows() {
  if (playerRowContainet) {
    // The rows are collected first, so the walk does not depend on the child list staying
    // unchanged while they are destroyed.
    std::vector<GameObject*> rows;
    for (const auto& child : playerRowContainet->children())
      if (child.get() != playerRow.get()) rows.push_back(child.get());
    for (GameObject* row : rows)
      scene().Destroy(row);
  }
  rowCount = 1;
}

}  // namespace cg
