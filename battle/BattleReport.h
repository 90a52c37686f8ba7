// BattleReport.h -- what a headless battle did, as JSON: aircraft launched, destroyed and escaped
// per type, the level score every second of game time, every battle counter and the log errors.
//
// Same seed, same report, byte for byte: nothing in it depends on the wall clock or addresses.
#pragma once

#include <string>

namespace cg {

class World;

// Clears the battle counters and starts sampling `world` each frame.
void BeginBattleReport(World& world);
// The run is the replay of `fileName`: the report ends with "replayOf" naming it.
void SetBattleReportReplayOf(std::string fileName);
// The report of everything since BeginBattleReport. False (and an error in the log) when the
// file cannot be written.
bool WriteBattleReport(const std::string& path);
// The same report as text.
std::string BattleReportJson();

}  // namespace cg
