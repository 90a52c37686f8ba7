// ConnectionTable.h -- which connections may stay open: at most `maxTotal` in all and
// `maxPerAddress` from one client address. When a newcomer finds no room, the connection that
// has waited longest for its next request (of that address, or of anyone when the whole server
// is full) is closed for it; only when none is waiting is the newcomer refused.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace cg::server {

class ConnectionTable {
 public:
  // One open connection. The session marks when it waits for a request (and may be closed
  // for a newcomer) and when it has one (and is kept).
  class Ticket {
   public:
    // Waiting for a request from now on.
    void Idle();
    // A request has begun; false when the connection was closed for a newcomer meanwhile.
    bool Busy();

   private:
    friend class ConnectionTable;
    // > 0: waiting since then (steady nanoseconds); 0: busy; -1: closed for a newcomer.
    std::atomic<std::int64_t> state_{0};
    std::string address_;
    bool counted_ = true;      // in its address's list (trusted proxies are counted in all only)
    std::size_t slotAll_ = 0;  // where it sits in all_
    std::size_t slotAddress_ = 0;  // and in its address's list
    bool released_ = false;
    std::function<void()> close_;  // asks the session to close; called at most once
  };

  ConnectionTable(int maxTotal, int maxPerAddress);

  // Admits a connection from `address`; a trusted proxy (`perAddressCap` false) is held only to
  // the total. Nothing when there is no room. `close` may be called from any thread.
  std::shared_ptr<Ticket> Admit(const std::string& address, bool perAddressCap,
                                std::function<void()> close);
  // The connection has ended (once; a connection closed for a newcomer is already out).
  void Release(Ticket& ticket);
  int Open() const;

 private:
  // The connection of `list` waiting longest, claimed for closing; null when none waits.
  static std::shared_ptr<Ticket> ClaimOldestIdle(const std::vector<std::shared_ptr<Ticket>>& list);
  void Remove(Ticket& ticket);  // under mutex_

  const int maxTotal_;
  const int maxPerAddress_;
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Ticket>> all_;
  std::unordered_map<std::string, std::vector<std::shared_ptr<Ticket>>> byAddress_;
};

}  // namespace cg::server
