// DeviceInfo.cpp -- the device name from the host name, the version from the build.
#include "platform/io/DeviceInfo.h"

#include <unistd.h>

#include <array>
#include <cstring>

namespace cg {

std::string DeviceName() {
  std::array<char, 256> buffer{};
  // gethostname need not terminate a truncated name; the last byte stays 0.
  if (gethostname(buffer.data(), buffer.size() - 1) != 0 || buffer[0] == '\0') return "unknown";
  return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

std::string AppVersion() {
  return CG_APP_VERSION;
}

}  // namespace cg
