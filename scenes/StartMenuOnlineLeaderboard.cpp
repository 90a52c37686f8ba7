// StartMenuOnlineLeaderboard.cpp -- the world leaderboard: a title, column heads and the row
// template that the table copies for each ranked player.
#include "names/SceneNames.h"
#include "online/NetTableFill.h"
#include "online/TableControl.h"
#include "scenes/StartMenuOnline.h"
#include "scenes/StartMenuOnlineWidgets.h"

namespace cg {

using namespace online_widgets;

namespace {
// Columns of a 330-unit wide board; 11 rows of 25 units under a 70-unit head.
struct BoardDesign {
  static constexpr float headHeight = 70.0f;
  static constexpr float rowHeight = 25.0f;  // TableControl.rowHeight: the slot step
  static constexpr float rankX = 8.0f, rankWidth = 44.0f;
  static constexpr float nameX = 56.0f, nameWidth = 180.0f;
  static constexpr float scoreX = 240.0f, scoreWidth = 82.0f;
};

struct ColumnLabels {
  Text* rank;
  Text* name;
  Text* score;
};

ColumnLabels Columns(GameObject& row, const char* rank, const char* name, const char* score,
                     int size, Color color) {
  ColumnLabels labels{};
  labels.rank = &Label(Placed(row, rank, {0, 0.5f}, {BoardDesign::rankX, 0},
                              {BoardDesign::rankWidth, BoardDesign::rowHeight}),
                       "", size, color, TextAnchor::MiddleLeft);
  labels.name = &Label(Placed(row, name, {0, 0.5f}, {BoardDesign::nameX, 0},
                              {BoardDesign::nameWidth, BoardDesign::rowHeight}),
                       "", size, color, TextAnchor::MiddleLeft);
  labels.score = &Label(Placed(row, score, {0, 0.5f}, {BoardDesign::scoreX, 0},
                               {BoardDesign::scoreWidth, BoardDesign::rowHeight}),
                        "", size, color, TextAnchor::MiddleRight);
  return labels;
}
}  // namespace

GameObject& BuildOnlineLeaderboard(GameObject& slot, GameObject& netControl) {
  // Shown by the driver after the first upload the server took.
  GameObject& board = Stretched(slot, names::kLeaderboard);
  Fill(board, Look::panel);
  Label(Placed(board, "Title", {0.5f, 1}, {0, -20}, {320, 30}), "World leaderboard", 22, Look::gold,
        TextAnchor::MiddleCenter);
  GameObject& head = Placed(board, "Head", {0.5f, 1}, {0, -52}, {330, BoardDesign::rowHeight});
  const ColumnLabels heading = Columns(head, "Rank", "Name", "Score", 15, Look::dim);
  heading.rank->text = "#";
  heading.name->text = "Name";
  heading.score->text = "Score";

  // The rows hang from the top of this container, one rowHeight apart.
  GameObject& rows = Stretched(board, names::kRows);
  RectOf(rows).SetOffsetMax({0, -(BoardDesign::headHeight - BoardDesign::rowHeight)});
  GameObject& row =
      Placed(rows, names::kPlayerScoreRow, {0.5f, 1}, {0, 0}, {330, BoardDesign::rowHeight});
  Fill(Stretched(row, names::kBackGround), Look::ownRow).gameObject().SetActive(false);
  Columns(row, names::kPoseText, names::kNameText, names::kScoreText, 17, Look::text);
  row.SetActive(false);

  auto& table = board.AddComponent<TableControl>();
  table.playerRowContainet = &rows;
  table.rowHeight = BoardDesign::rowHeight;
  auto& fill = board.AddComponent<NetTableFill>();
  fill.netControl = &netControl;
  board.SetActive(false);
  return board;
}

}  // namespace cg
