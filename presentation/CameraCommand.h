// CameraCommand.h -- the key=value;key=value command text of the camera utilities.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace cg {
namespace CameraCommand {

// Pairs split at ';' then '='; a piece that is not exactly two parts is ignored; keys and values
// are trimmed; a later pair overrides an earlier one.
std::map<std::string, std::string> Parse(std::string_view text);

}  // namespace CameraCommand
}  // namespace cg
