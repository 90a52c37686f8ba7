// LookSettingsLink.cpp -- the registrations the look control reads.
#include "presentation/LookSettingsLink.h"

#include <utility>

namespace cg {

namespace {
// Holds the one shared link that the Register functions fill and Get reads. As a function-local
// static it is built on first use, so a registration from another file's static initialiser finds
// it ready.
LookSettingsLink& LookSettingsLinkSlot() {
  static LookSettingsLink link;
  return link;
}
}  // namespace

const LookSettingsLink& LookSettingsLink::Get() {
  return LookSettingsLinkSlot();
}

bool LookSettingsLink::RegisterFps(Reader reader) {
  LookSettingsLinkSlot().fps = std::move(reader);
  return true;
}

bool LookSettingsLink::RegisterSettings(Reader reader) {
  LookSettingsLinkSlot().settings = std::move(reader);
  return true;
}

}  // namespace cg
