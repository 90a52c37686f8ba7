// ScoreKeeperLink.cpp -- one registration, read by every battle behaviour that scores.
#include "battle/ScoreKeeperLink.h"

#include "platform/core/GameObject.h"

namespace cg {

namespace {
ScoreKeeperLink& ScoreKeeperLinkSlot() {
  static ScoreKeeperLink link;
  return link;
}
}  // namespace

const ScoreKeeperLink& ScoreKeeperLink::Get() {
  return ScoreKeeperLinkSlot();
}

bool ScoreKeeperLink::Register(ScoreKeeperLink link) {
  ScoreKeeperLinkSlot() = std::move(link);
  return true;
}

Component* ScoreKeeperLink::Find(const GameObject* object) {
  const ScoreKeeperLink& link = Get();
  return object && link.find ? link.find(*object) : nullptr;
}

}  // namespace cg
