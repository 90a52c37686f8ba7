// ScoreKeeperLink.h -- the battle's typed road to the score keeper.
//
// The score keeper (`SolveScoreAndSaving`) lives in progress/, which links the battle, so the
// battle cannot name its class. progress/ registers these operations once for its class; the
// battle finds the keeper and calls them, typed, with no member looked up by name. A program
// built without progress/ has no keeper: the finders report it missing.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"

namespace cg {

struct ScoreKeeperLink {
  std::function<Component*(const GameObject&)> find;  // the keeper on that object, or null
  std::function<int(const Component&)> lockLevelScore;
  std::function<void(Component&, std::string name, int score)> addAirCraftDestroy;
  std::function<void(Component&, int score)> addLockLevelScore;
  std::function<void(Component&, float money)> addMoney;
  std::function<void(Component&, std::string name, bool cellUnlock, int score)> scoreCellsUnlocker;

  // What the score keeper's folder registered (empty operations before that).
  static const ScoreKeeperLink& Get();
  static bool Register(ScoreKeeperLink link);
  // The keeper on `object`, or null (also when no keeper class is registered).
  static Component* Find(const GameObject* object);

  // The link for a keeper class with these members; its folder registers it once:
  //   ScoreKeeperLink::Register(ScoreKeeperLink::For<SolveScoreAndSaving>())
  template <class Keeper>
  static ScoreKeeperLink For();
};

template <class Keeper>
ScoreKeeperLink ScoreKeeperLink::For() {
  // The finder is the only writer of the battle's keeper references, so the casts hold; a
  // reference set to something else by hand is ignored.
  auto as = [](auto& c) { return dynamic_cast<Keeper*>(&c); };
  ScoreKeeperLink link;
  link.find = [](const GameObject& o) -> Component* { return o.GetComponent<Keeper>(); };
  link.lockLevelScore = [](const Component& c) {
    const auto* k = dynamic_cast<const Keeper*>(&c);
    return k ? k->LockLevelScore : 0;
  };
  link.addAirCraftDestroy = [as](Component& c, std::string name, int score) {
    if (Keeper* k = as(c)) k->AddAirCraftDestroy(std::move(name), score);
  };
  link.addLockLevelScore = [as](Component& c, int score) {
    if (Keeper* k = as(c)) k->AddLockLevelScore(score);
  };
  link.addMoney = [as](Component& c, float money) {
    if (Keeper* k = as(c)) k->AddMoney(money);
  };
  link.scoreCellsUnlocker = [as](Component& c, std::string name, bool cellUnlock, int score) {
    if (Keeper* k = as(c)) k->ScoreCellsUnlocker(std::move(name), cellUnlock, score);
  };
  return link;
}

}  // namespace cg
