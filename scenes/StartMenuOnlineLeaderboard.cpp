// StartMenuOnlineLeaderboard.cpp -- the world leaderboard: a title, column heads and the row
// template that the table copies for each ranked player.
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

void Columns(GameObject& row, const char* rank, const char* name, const char* score, int size,
             Color color) {
  Label(Placed(row, rank, {0, 0.5f}, {BoardDesign::rankX, 0},
               {BoardDesign::rankWidth, BoardDesign::rowHeight}),
        "", size, color, TextAnchor::MiddleLeft);
  Label(Placed(row, name, {0, 0.5f}, {BoardDesign::nameX, 0},
               {BoardDesign::nameWidth, BoardDesign::rowHeight}),
        "", size, color, TextAnchor::MiddleLeft);
  Label(Placed(row, score, {0, 0.5f}, {BoardDesign::scoreX, 0},
               {BoardDesign::scoreWidth, BoardDesign::rowHeight}),
        "", size, color, TextAnchor::MiddleRight);
}
}  // namespace

GameObject& BuildOnlineLeaderboard(GameObject& slot, GameObject& netControl) {
  // Shown by the driver after the first upload the server took.
  GameObject& board = Stretched(slot, "Leaderboard");
  Fill(board, Look::panel);
  Label(Placed(board, "Title", {0.5f, 1}, {0, -20}, {320, 30}), "World leaderboard", 22, Look::gold,
        TextAnchor::MiddleCenter);
  GameObject& head = Placed(board, "Head", {0.5f, 1}, {0, -52}, {330, BoardDesign::rowHeight});
  Columns(head, "Rank", "Name", "Score", 15, Look::dim);
  head.FindChild("Rank")->GetComponent<Text>()->text = "#";
  head.FindChild("Name")->GetComponent<Text>()->text = "Name";
  head.FindChild("Score")->GetComponent<Text>()->text = "Score";

  // The rows hang from the top of this container, one rowHeight apart.
  GameObject& rows = Stretched(board, "Rows");
  RectOf(rows).SetOffsetMax({0, -(BoardDesign::headHeight - BoardDesign::rowHeight)});
  GameObject& row =
      Placed(rows, "PlayerScoreRow", {0.5f, 1}, {0, 0}, {330, BoardDesign::rowHeight});
  Fill(Stretched(row, "BackGround"), Look::ownRow).gameObject().SetActive(false);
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
