// HudSprites.h -- the battle screen's pictures, drawn once in code and handed to the renderer by
// name: round buttons, rounded panels, the missile symbol, the five types' silhouettes, the
// pause and store icons, an arrowhead and the commander's portrait. All but the portrait are white
// on transparent, so an image's colour tints them.
#pragma once

#include <string_view>

#include "battle/AircraftTypes.h"

namespace cg::hud {

inline constexpr std::string_view kRound = "hud/round";           // filled disc
inline constexpr std::string_view kRing = "hud/ring";             // a disc's rim
inline constexpr std::string_view kPanel = "hud/panel";           // rounded rectangle, 3:2
inline constexpr std::string_view kPill = "hud/pill";             // rounded ends, 4:1
inline constexpr std::string_view kWide = "hud/wide";             // rounded rectangle, 2:1
inline constexpr std::string_view kMissile = "hud/missile";       // side view, nose right, 5:1
inline constexpr std::string_view kMissileUp = "hud/missile-up";  // nose up and right, square
inline constexpr std::string_view kPause = "hud/pause";
inline constexpr std::string_view kStore = "hud/store";  // a cart
inline constexpr std::string_view kCoin = "hud/coin";
inline constexpr std::string_view kArrow = "hud/arrow";        // an arrowhead pointing up
inline constexpr std::string_view kPortrait = "hud/portrait";  // full colour, 4:5

// Top view of the type, nose up.
std::string_view Silhouette(AircraftKind kind);

// Registers their painter with the texture library, which draws them all when a renderer first
// looks one up; later calls do nothing.
void RegisterSprites();

}  // namespace cg::hud
