// ParticleStore.h -- the live particles of one particle system, in blocks shared by all systems.
//
// An effect's particle count swings: a trail grows to thousands while its missile flies, a burst
// comes and goes in a second. Kept in a vector each, every system would hold its peak room (and
// the heap the holes between them) for the rest of its life. Here every system takes fixed-size
// blocks from one pool and gives each back as soon as it stands empty, so the memory of all
// effects together is that of the most particles ever alive at once, and no more over time.
//
// All systems together hold at most kMaxLive particles: past it, adding fails until some die.
#pragma once

#include <cstddef>
#include <iterator>

#include "platform/render/Particle.h"

namespace cg {

class ParticleStore {
 public:
  static constexpr int kMaxLive = 100000;
  // Particles a block holds: a glint's handful fits one.
  static constexpr std::size_t kPerBlock = 8;
  static constexpr std::size_t kCacheLine = 64;

  struct Block {
    Block* next = nullptr;
    Particle items[kPerBlock];
  };

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Particle;
    using difference_type = std::ptrdiff_t;
    using pointer = const Particle*;
    using reference = const Particle&;
    Iterator() = default;
    Iterator(const Block* b, std::size_t left) : block_(b), left_(left) {}
    const Particle& operator*() const { return block_->items[at_]; }
    const Particle* operator->() const { return &block_->items[at_]; }
    Iterator& operator++() {
      --left_;
      if (++at_ == kPerBlock) {
        block_ = block_->next;
        at_ = 0;
      }
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& o) const { return left_ == o.left_; }

   private:
    const Block* block_ = nullptr;
    std::size_t at_ = 0;
    std::size_t left_ = 0;  // particles from here to the end
  };

  // A read-only view of a store's particles, in the order they were added.
  class View {
   public:
    explicit View(const ParticleStore& s) : store_(&s) {}
    Iterator begin() const { return {store_->head_, store_->size_}; }
    Iterator end() const { return {}; }
    std::size_t size() const { return store_->size_; }
    bool empty() const { return store_->size_ == 0; }
    const Particle& operator[](std::size_t i) const;  // walks the blocks: for tests and tools

   private:
    const ParticleStore* store_;
  };

  ParticleStore() = default;
  ParticleStore(const ParticleStore& o);
  ParticleStore& operator=(const ParticleStore& o);
  ~ParticleStore() { Clear(); }

  View view() const { return View(*this); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Room this store holds (its blocks' slots).
  std::size_t held() const { return blocks_ * kPerBlock; }

  // Adds p unless this store holds `cap` particles already or all stores together kMaxLive.
  bool Add(const Particle& p, std::size_t cap);
  // Calls step(particle) on every particle in order; keeps, in order, those it returns true for,
  // and gives back the blocks left empty.
  template <class Step>
  void Retain(Step&& step);
  void Clear();

  // Live particles of all stores in the process.
  static int live();
  // Blocks the pool has ever made: the memory of all effects' particles.
  static std::size_t pooledBlocks();

 private:
  static Block* Take();
  static void Give(Block* b);
  static void CountLive(std::ptrdiff_t change);
  // Drops everything after the first `kept` particles (the write cursor's block is `last`).
  void Truncate(std::size_t kept, Block* last);

  Block* head_ = nullptr;
  Block* tail_ = nullptr;
  std::size_t size_ = 0;
  std::size_t blocks_ = 0;
};

template <class Step>
void ParticleStore::Retain(Step&& step) {
  Block* wb = head_;  // where the next kept particle goes
  std::size_t wi = 0;
  std::size_t kept = 0;
  std::size_t left = size_;
  for (Block* rb = head_; rb && left > 0; rb = rb->next) {
    // Blocks lie wherever the pool had them: ask for the next one while this one is worked.
    if (const Block* ahead = rb->next)
      for (std::size_t line = 0; line < sizeof(Block); line += kCacheLine)
        __builtin_prefetch(reinterpret_cast<const char*>(ahead) + line);
    const std::size_t n = left < kPerBlock ? left : kPerBlock;
    left -= n;
    for (std::size_t i = 0; i < n; ++i) {
      // Worked on in a copy and stored once: no partly written particle is read back.
      Particle p = rb->items[i];
      if (!step(p)) continue;
      if (wi == kPerBlock) {
        wb = wb->next;
        wi = 0;
      }
      wb->items[wi++] = p;
      ++kept;
    }
  }
  Truncate(kept, kept == 0 ? nullptr : wb);
}

}  // namespace cg
