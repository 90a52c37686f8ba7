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
// Columns of a 360-unit wide board, with room between them at the smallest type the canvas
// scales to; 11 rows of 25 units under a 70-unit head.
struct BoardDesign {
  static constexpr float width = 360.0f;
  static constexpr float headHeight = 70.0f;
  static constexpr float rowHeight = 25.0f;  // TableControl.rowHeight: the slot step
  // A player's own row may rank in the hundreds of thousands: six digits fit the first column.
  static constexpr float rankX = 8.0f, rankWidth = 66.0f;
  static constexpr float nameX = 80.0f, nameWidth = 172.0f;    // 15 letters
  static constexpr float scoreX = 262.0f, scoreWidth = 90.0f;  // seven digits
};

// One line per cell: a row never wraps into the next.
struct ColumnLabels {
  Text* rank;
  Text* name;
  Text* score;
};

ColumnLabels Columns(GameObject& row, const char* rank, const char* name, const char* score,
                     int size, Color color) {
  auto cell = [&](const char* cellName, float x, float width, TextAnchor anchor) {
    Text& t = Label(Placed(row, cellName, {0, 0.5f}, {x, 0}, {width, BoardDesign::rowHeight}), "",
                    size, color, anchor);
    t.wrap = false;
    return &t;
  };
  ColumnLabels labels{};
  labels.rank = cell(rank, BoardDesign::rankX, BoardDesign::rankWidth, TextAnchor::MiddleLeft);
  labels.name = cell(name, BoardDesign::nameX, BoardDesign::nameWidth, TextAnchor::MiddleLeft);
  labels.score = cell(score, BoardDesign::scoreX, BoardDesign::scoreWidth, TextAnchor::MiddleRight);
  return labels;
}
}  // namespace

GameObject& BuildOnlineLeaderboard(GameObject& slot, GameObject& netControl) {
  // Shown by the driver after the first upload the server took.
  GameObject& board = Stretched(slot, names::kLeaderboard);
  Fill(board, Look::panel);  // a thing on the screen: it takes the clicks on it
  Label(Placed(board, "Title", {0.5f, 1}, {0, -20}, {320, 30}), "World leaderboard", 22, Look::gold,
        TextAnchor::MiddleCenter);
  GameObject& head =
      Placed(board, "Head", {0.5f, 1}, {0, -52}, {BoardDesign::width, BoardDesign::rowHeight});
  const ColumnLabels heading = Columns(head, "Rank", "Name", "Score", 15, Look::dim);
  heading.rank->text = "#";
  heading.name->text = "Name";
  heading.score->text = "Score";

  // The rows hang from the top of this container, one rowHeight apart.
  GameObject& rows = Stretched(board, names::kRows);
  RectOf(rows).SetOffsetMax({0, -(BoardDesign::headHeight - BoardDesign::rowHeight)});
  GameObject& row = Placed(rows, names::kPlayerScoreRow, {0.5f, 1}, {0, 0},
                           {BoardDesign::width, BoardDesign::rowHeight});
  Panel(Stretched(row, names::kBackGround), Look::ownRow).gameObject().SetActive(false);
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
