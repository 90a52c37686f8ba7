// DeviceInfo.h -- facts about this device and build: its name and the app's version.
#pragma once

#include <string>

// The build passes the project version; this fallback keeps other builds compiling.
#ifndef CG_APP_VERSION
#define CG_APP_VERSION "1.0.0"
#endif

namespace cg {

// The host name of this machine, or "unknown" when it has none.
std::string DeviceName();
// The app's version text, e.g. "1.0.0".
std::string AppVersion();

}  // namespace cg
