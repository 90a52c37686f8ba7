// StartMenuOnlineLeaderboard.cpp -- the world leaderboard: a title, column heads and the row
// template that the table copies for each ranked player.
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
void Columns(GameObject& row, const char* rank, const char* name, const char* score, int size,
             Color color) {
  Label(Placed(row, rank, {0, 0.5f}, {BoardDesign::rankX, 0},
               {BoardDesign::rankWidth, BoardDesign::rowHeight}),
        "", size, color, TextAnchor::MiddleLeft)
      .wrap = false;
  Label(Placed(row, name, {0, 0.5f}, {BoardDesign::nameX, 0},
               {BoardDesign::nameWidth, BoardDesign::rowHeight}),
        "", size, color, TextAnchor::MiddleLeft)
      .wrap = false;
  Label(Placed(row, score, {0, 0.5f}, {BoardDesign::scoreX, 0},
               {BoardDesign::scoreWidth, BoardDesign::rowHeight}),
        "", size, color, TextAnchor::MiddleRight)
      .wrap = false;
}
}  // namespace

GameObject& BuildOnlineLeaderboard(GameObject& slot, GameObject& netControl) {
  // Shown by the driver after the first upload the server took.
  GameObject& board = Stretched(slot, "Leaderboard");
  Fill(board, Look::panel);  // a thing on the screen: it takes the clicks on it
  Label(Placed(board, "Title", {0.5f, 1}, {0, -20}, {320, 30}), "World leaderboard", 22, Look::gold,
        TextAnchor::MiddleCenter);
  GameObject& head =
      Placed(board, "Head", {0.5f, 1}, {0, -52}, {BoardDesign::width, BoardDesign::rowHeight});
  Columns(head, "Rank", "Name", "Score", 15, Look::dim);
  head.FindChild("Rank")->GetComponent<Text>()->text = "#";
  head.FindChild("Name")->GetComponent<Text>()->text = "Name";
  head.FindChild("Score")->GetComponent<Text>()->text = "Score";

  // The rows hang from the top of this container, one rowHeight apart.
  GameObject& rows = Stretched(board, "Rows");
  RectOf(rows).SetOffsetMax({0, -(BoardDesign::headHeight - BoardDesign::rowHeight)});
  GameObject& row = Placed(rows, "PlayerScoreRow", {0.5f, 1}, {0, 0},
                           {BoardDesign::width, BoardDesign::rowHeight});
  Panel(Stretched(row, "BackGround"), Look::ownRow).gameObject().SetActive(false);
  Columns(row, "PoseText", "NameText", "ScoreText", 17, Look::text);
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
