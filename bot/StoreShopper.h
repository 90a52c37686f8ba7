// StoreShopper.h -- the bot's shopping (--bot-shop): while the battle runs and something can be
// bought, it opens the store with the store button, opens the page of the cheapest offer with
// its tile, buys with the line's button, goes back, closes the store and lets the battle bot
// play on. Every press goes through the battle bot's one press function.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/World.h"
#include "progress/StoreOffers.h"

namespace cg {

class Button;
class StoreControl;

class StoreShopper final : public FrameListener {
 public:
  explicit StoreShopper(World& world);
  ~StoreShopper() override;
  StoreShopper(const StoreShopper&) = delete;
  StoreShopper& operator=(const StoreShopper&) = delete;

  void OnBeforeRender(World& world) override;

  int storeVisits() const { return visits_; }

 private:
  void Shop(Scene& scene, StoreControl& store);
  bool Press(Scene& scene, const Button* button);
  bool PressPath(Scene& scene, std::string_view path);

  World& world_;
  int settleFrames_ = 0;      // frames left for the last press to land
  double nextVisitAt_ = 0.0;  // game time before which the store stays shut
  bool visiting_ = false;
  bool bought_ = false;  // this visit's purchase went through
  int pressesThisVisit_ = 0;
  std::size_t purchasesBefore_ = 0;
  int visits_ = 0;
};

// Starts the shopper on `world`, replacing a running one; it needs a running battle bot for
// its presses.
void StartStoreShopper(World& world);
void StopStoreShopper();

}  // namespace cg
