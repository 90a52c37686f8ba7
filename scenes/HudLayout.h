// HudLayout.h -- where everything of the battle screen sits, on a landscape screen (1280 x 720
// units) and on a portrait one (720 x 1280), with the HUD's colours: the one list the battle's
// builders read.
//
// Landscape: the score cells along the top left, the level score at the top centre, the store
// and pause buttons top right with the money under them; the fire button under the right thumb,
// the systems under the left; the sight in the middle, the enemy side over the horizon ahead and
// the new player's hint under the sight. Upright, the top row keeps the cells and everything
// else of the top moves down a row; the hint rises over the thumbs' buttons.
#pragma once

#include "platform/core/Math.h"
#include "scenes/SceneWidgets.h"

namespace cg::hud_layout {

using widgets::Place;
using widgets::Spot;

struct Colors {
  static constexpr Color panel{0.06f, 0.10f, 0.14f, 0.62f};
  static constexpr Color lockedPanel{0.10f, 0.10f, 0.12f, 0.72f};
  static constexpr Color text{0.92f, 0.95f, 0.9f, 1.0f};
  static constexpr Color dimText{0.8f, 0.85f, 0.8f, 1.0f};
  static constexpr Color gain{0.45f, 1.0f, 0.45f, 1.0f};  // the change texts' designed colour
  static constexpr Color loss{1.0f, 0.38f, 0.32f, 1.0f};  // a red that reads on the dark plate
  static constexpr Color money{1.0f, 0.86f, 0.3f, 1.0f};
  static constexpr Color warning{1.0f, 0.75f, 0.2f, 1.0f};  // the sight's far warning
  static constexpr Color fire{0.86f, 0.16f, 0.10f, 0.62f};
  static constexpr Color fireRim{1.0f, 0.85f, 0.8f, 0.55f};
  static constexpr Color system{0.10f, 0.16f, 0.22f, 0.72f};
  static constexpr Color store{0.85f, 0.55f, 0.10f, 0.85f};
  // The briefing and the pause panel hide the battle screen's texts behind them, the enemy side
  // among them.
  static constexpr Color opaqueDialog{0.06f, 0.09f, 0.12f, 1.0f};
  static constexpr Color menu{0.16f, 0.30f, 0.42f, 0.95f};
  static constexpr Color go{0.20f, 0.55f, 0.25f, 0.95f};
  static constexpr Color quit{0.55f, 0.16f, 0.14f, 0.95f};
  static constexpr Color title{0.95f, 0.85f, 0.35f, 1.0f};
  static constexpr Color backdrop{0.0f, 0.0f, 0.0f, 0.55f};  // the paused battle, dimmed
  static constexpr Color enemy{1.0f, 0.23f, 0.19f, 1.0f};
};

// The score cells: one per type from the top left corner, clear of everything else on the top.
struct Cells {
  static constexpr Vector2 size{96.0f, 64.0f};
  static constexpr float spacing = 102.0f;
  static constexpr Vector2 first{16.0f, -16.0f};  // from the top left corner
};

struct Score {
  static constexpr Place level{Spot({0.5f, 1.0f}, {0, -12}, {150, 80}),
                               Spot({0.5f, 1.0f}, {0, -92}, {150, 80})};
  // Under the level box, part of it: why the level just fell.
  static constexpr Place levelDropReason = Spot({0.5f, 0.0f}, {0, -18}, {300, 26}).Centred();
  // Under the reason, which may show at the same time; the levels left to the save point under
  // both.
  static constexpr Place saveIndicator{Spot({0.5f, 1.0f}, {0, -128}, {200, 36}),
                                       Spot({0.5f, 1.0f}, {0, -212}, {200, 36})};
  static constexpr Place leftToSave{Spot({0.5f, 1.0f}, {0, -170}, {600, 50}),
                                    Spot({0.5f, 1.0f}, {0, -256}, {640, 50})};
  // The money sits under the store button that spends it.
  static constexpr Place money{Spot({1.0f, 1.0f}, {-120, -126}, {200, 64}),
                               Spot({1.0f, 1.0f}, {-16, -172}, {200, 64})};
  // Under the cells on the left, one above the other.
  static constexpr Vector2 cityStateSize{260.0f, 32.0f};
  static constexpr Place cityStateOne{Spot({0.0f, 1.0f}, {16, -90}, cityStateSize),
                                      Spot({0.0f, 1.0f}, {16, -92}, cityStateSize)};
  static constexpr Place cityStateTwo{Spot({0.0f, 1.0f}, {16, -124}, cityStateSize),
                                      Spot({0.0f, 1.0f}, {16, -126}, cityStateSize)};
};

struct Buttons {
  // Touch targets stay at least 48 px on the smallest phone screens the canvas scales to.
  static constexpr Vector2 roundSize{68.0f, 68.0f};
  static constexpr Place store{Spot({1.0f, 1.0f}, {-134, -50}, roundSize),
                               Spot({1.0f, 1.0f}, {-98, -92}, roundSize)};
  static constexpr Place pause{Spot({1.0f, 1.0f}, {-52, -50}, roundSize),
                               Spot({1.0f, 1.0f}, {-16, -92}, roundSize)};
  // The fire button: big, round and see-through, under the right thumb.
  static constexpr Place fire = Spot({1.0f, 0.0f}, {-44, 44}, {176, 176});
  static constexpr Place fireRim = Spot({1.0f, 0.0f}, {-40, 40}, {184, 184});
  static constexpr int fireFont = 24;
  // The systems under the left thumb, each with its readiness beside it.
  static constexpr Vector2 systemSize{136.0f, 52.0f};
  static constexpr Place hawk = Spot({0.0f, 0.0f}, {20, 200}, systemSize);
  static constexpr Place s300 = Spot({0.0f, 0.0f}, {20, 140}, systemSize);
  static constexpr Place radar = Spot({0.0f, 0.0f}, {20, 80}, systemSize);
  static constexpr int systemFont = 20;
};

struct Indicators {
  static constexpr Vector2 systemSize{110.0f, 22.0f};
  static constexpr Vector2 hawk{166.0f, 215.0f};
  static constexpr Vector2 s300{166.0f, 155.0f};
  static constexpr Vector2 radar{166.0f, 95.0f};
  // The missiles ready to fire sit just above the fire button, where the thumb rests.
  static constexpr Place missiles = Spot({1.0f, 0.0f}, {-48, 226}, {170, 90});
  static constexpr Vector2 missileSize{150.0f, 30.0f};
};

struct Middle {
  static constexpr Place farWarning = Spot({0.5f, 0.5f}, {0, -60}, {220, 36}).Centred();
  static constexpr int farWarningFont = 22;
  // The enemy side: a label with an arrow under it, its foot on the point it names.
  static constexpr Vector2 enemySideSize{420.0f, 96.0f};
  static constexpr int enemySideFont = 44;
  // Over the thumbs' buttons, growing upwards with its lines, under the sight.
  // Between the systems' readiness bars (to x 276) and the missiles over the fire button.
  static constexpr Place hint{Spot({0.5f, 0.0f}, {0, 120}, {720, 96}),
                              Spot({0.5f, 0.0f}, {0, 340}, {800, 96}).Scaled(0.85f)};
  static constexpr int hintFont = 26;
  static constexpr float hintPadding = 14.0f;
  // Arrows at the screen's edge towards aircraft in range out of view, kept off the top's
  // score row and the bottom's buttons.
  static constexpr Vector2 markerSize{44.0f, 44.0f};
  static constexpr Vector2 markerInsetMin{70.0f, 70.0f};   // left, bottom
  static constexpr Vector2 markerInsetMax{70.0f, 130.0f};  // right, top
};

// The pause panel over the dimmed battle.
struct Pause {
  static constexpr Place panel = Spot({0.5f, 0.5f}, {0, 0}, {480, 400}).Centred();
  static constexpr Vector2 buttonSize{320.0f, 58.0f};
  static constexpr float firstButton = -118.0f;  // from the panel's top
  static constexpr float buttonSpacing = 68.0f;
  static constexpr int buttonFont = 22;
};

// The commander's briefing: portrait beside the text, or above it when upright.
struct Briefing {
  static constexpr Place panel{Spot({0.5f, 0.5f}, {0, 0}, {900, 420}).Centred(),
                               Spot({0.5f, 0.5f}, {0, 0}, {680, 800}).Centred()};
  static constexpr Place general{Spot({0.0f, 0.5f}, {40, 20}, {208, 260}),
                                 Spot({0.5f, 1.0f}, {0, -40}, {208, 260})};
  static constexpr Place title{Spot({0.5f, 1.0f}, {110, -50}, {560, 60}),
                               Spot({0.5f, 1.0f}, {0, -350}, {600, 60})};
  static constexpr Place text{Spot({0.5f, 0.5f}, {110, -10}, {580, 220}).Centred(),
                              Spot({0.5f, 1.0f}, {0, -420}, {600, 240})};
  static constexpr Vector2 buttonSize{180.0f, 56.0f};
  static constexpr Place next{Spot({0.5f, 0.0f}, {20, 60}, buttonSize),
                              Spot({0.5f, 0.0f}, {-110, 40}, buttonSize)};
  static constexpr Place close{Spot({0.5f, 0.0f}, {230, 60}, buttonSize),
                               Spot({0.5f, 0.0f}, {110, 40}, buttonSize)};
  static constexpr int buttonFont = 24;
};

}  // namespace cg::hud_layout
