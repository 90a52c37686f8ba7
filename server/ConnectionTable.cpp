// ConnectionTable.cpp -- counts per address and in all; a waiting connection is claimed for
// closing with one compare-and-swap, so a request that begins at the same moment keeps it.
#include "server/ConnectionTable.h"

#include <chrono>

namespace cg::server {

namespace {

// Admits connections under two caps and picks idle ones to close when a cap is reached. A ticket's
// atomic state decides between its session and the table: the session moves it between busy and
// waiting without the mutex, while Admit claims it under the mutex. The lists and slot numbers
// change only under that mutex. The clock value is kept at 1 or more, because 0 means busy and -1
// closed.
std::int64_t SteadyNow() {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                .count();
  return ns > 0 ? ns : 1;
}

}  // namespace

void ConnectionTable::Ticket::Idle() {
  std::int64_t seen = state_.load();
  // A failed exchange reloads `seen`, so the loop ends by storing the time or by finding -1, which
  // must stay: a claimed ticket never becomes idle again.
  while (seen >= 0 && !state_.compare_exchange_weak(seen, SteadyNow())) {
  }
}

bool ConnectionTable::Ticket::Busy() {
  std::int64_t seen = state_.load();
  while (seen >= 0) {
    if (state_.compare_exchange_weak(seen, 0)) return true;
  }
  return false;
}

ConnectionTable::ConnectionTable(int maxTotal, int maxPerAddress)
    : maxTotal_(maxTotal), maxPerAddress_(maxPerAddress) {}

std::shared_ptr<ConnectionTable::Ticket> ConnectionTable::ClaimOldestIdle(
    const std::vector<std::shared_ptr<Ticket>>& list) {
  for (;;) {
    std::shared_ptr<Ticket> oldest;
    std::int64_t oldestSince = 0;
    for (const auto& t : list) {
      std::int64_t since = t->state_.load();
      // Busy (0) and claimed (-1) tickets are passed over; of the rest the smallest start time has
      // waited longest.
      if (since > 0 && (!oldest || since < oldestSince)) {
        oldest = t;
        oldestSince = since;
      }
    }
    if (!oldest) return nullptr;
    // Lost to a request that began just now: look again.
    if (oldest->state_.compare_exchange_strong(oldestSince, -1)) return oldest;
  }
}

void ConnectionTable::Remove(Ticket& t) {
  // Removes in constant time: the last ticket moves into the freed slot and its stored slot is
  // corrected. Without that correction its own later removal would take out another ticket.
  auto swapOut = [](std::vector<std::shared_ptr<Ticket>>& list, std::size_t slot, bool all) {
    if (slot + 1 != list.size()) {
      list[slot] = std::move(list.back());
      (all ? list[slot]->slotAll_ : list[slot]->slotAddress_) = slot;
    }
    list.pop_back();
  };
  // Keeps `t` alive while it leaves both lists.
  std::shared_ptr<Ticket> keep = all_[t.slotAll_];
  swapOut(all_, t.slotAll_, true);
  if (t.counted_) {
    auto it = byAddress_.find(t.address_);
    swapOut(it->second, t.slotAddress_, false);
    if (it->second.empty()) byAddress_.erase(it);
  }
  t.released_ = true;
}

std::shared_ptr<ConnectionTable::Ticket> ConnectionTable::Admit(const std::string& address,
                                                                bool perAddressCap,
                                                                std::function<void()> close) {
  std::vector<std::shared_ptr<Ticket>> closing;
  auto admitted = std::make_shared<Ticket>();
  {
    std::lock_guard lock(mutex_);
    if (perAddressCap) {
      auto it = byAddress_.find(address);
      if (it != byAddress_.end() && static_cast<int>(it->second.size()) >= maxPerAddress_) {
        auto victim = ClaimOldestIdle(it->second);
        if (!victim) return nullptr;
        // Leaving the address's list also frees a place in all_, so the total check below then
        // finds room.
        Remove(*victim);
        closing.push_back(std::move(victim));
      }
    }
    if (static_cast<int>(all_.size()) >= maxTotal_) {
      auto victim = ClaimOldestIdle(all_);
      if (!victim) return nullptr;
      Remove(*victim);
      closing.push_back(std::move(victim));
    }
    {
      // Nothing asked yet: it may make room for the next newcomer too.
      admitted->state_.store(SteadyNow());
      admitted->address_ = address;
      admitted->counted_ = perAddressCap;
      admitted->close_ = std::move(close);
      admitted->slotAll_ = all_.size();
      all_.push_back(admitted);
      if (perAddressCap) {
        auto& list = byAddress_[address];
        admitted->slotAddress_ = list.size();
        list.push_back(admitted);
      }
    }
  }
  // Called after the mutex is released: a callback that led to Release would otherwise lock the
  // same mutex twice.
  for (auto& victim : closing)
    if (victim->close_) victim->close_();
  return admitted;
}

void ConnectionTable::Release(Ticket& t) {
  std::lock_guard lock(mutex_);
  // A ticket claimed for a newcomer was already removed, so its session's later Release does
  // nothing here.
  if (!t.released_) Remove(t);
}

int ConnectionTable::Open() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(all_.size());
}

}  // namespace cg::server
