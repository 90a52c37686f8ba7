// LookSettingsLink.cpp -- the registrations the look control reads.
#include "presentation/LookSettingsLink.h"

#include <utility>

namespace cg {

namespace {
LookSettingsLink& Registered() {
  static LookSettingsLink link;
  return link;
}
}  // namespace

const LookSettingsLink& LookSettingsLink::Get() {
  return Registered();
}

bool LookSettingsLink::RegisterFps(Reader reader) {
  Registered().fps = std::move(reader);
  return true;
}

bool LookSettingsLink::RegisterSettings(Reader reader) {
  Registered().settings = std::move(reader);
  return true;
}

}  // namespace cg
