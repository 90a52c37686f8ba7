// ParticleStore.cpp -- the shared block pool and the live-particle budget.
#include "platform/render/ParticleStore.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace cg {

namespace {

// Blocks are made in chunks and never freed before the process ends: once the busiest moment
// has passed, the pool only lends out what it already has.
constexpr std::size_t kBlocksPerChunk = 256;

struct Pool {
  // Worlds may step on threads of their own (tests do); effects of one world never share a
  // frame with another's, so a plain lock is all it takes.
  std::mutex lock;
  ParticleStore::Block* free = nullptr;
  std::vector<std::unique_ptr<ParticleStore::Block[]>> chunks;
  std::size_t made = 0;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

std::atomic<int> g_live{0};

}  // namespace

ParticleStore::Block* ParticleStore::Take() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> hold(pool.lock);
  if (!pool.free) {
    pool.chunks.push_back(std::make_unique<Block[]>(kBlocksPerChunk));
    Block* chunk = pool.chunks.back().get();
    for (std::size_t i = 0; i < kBlocksPerChunk; ++i) {
      chunk[i].next = pool.free;
      pool.free = &chunk[i];
    }
    pool.made += kBlocksPerChunk;
  }
  Block* b = pool.free;
  pool.free = b->next;
  b->next = nullptr;
  return b;
}

void ParticleStore::Give(Block* b) {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> hold(pool.lock);
  b->next = pool.free;
  pool.free = b;
}

std::size_t ParticleStore::pooledBlocks() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> hold(pool.lock);
  return pool.made;
}

void ParticleStore::CountLive(std::ptrdiff_t change) {
  g_live.fetch_add(static_cast<int>(change), std::memory_order_relaxed);
}

int ParticleStore::live() {
  return g_live.load(std::memory_order_relaxed);
}

const Particle& ParticleStore::View::operator[](std::size_t i) const {
  const Block* b = store_->head_;
  for (std::size_t skip = i / kPerBlock; skip > 0; --skip)
    b = b->next;
  return b->items[i % kPerBlock];
}

ParticleStore::ParticleStore(const ParticleStore& o) {
  // A copy of a burning effect burns on: its particles are its own, counted like any others.
  for (const Particle& p : o.view())
    Add(p, o.size_);
}

ParticleStore& ParticleStore::operator=(const ParticleStore& o) {
  if (this != &o) {
    Clear();
    for (const Particle& p : o.view())
      Add(p, o.size_);
  }
  return *this;
}

bool ParticleStore::Add(const Particle& p, std::size_t cap) {
  if (size_ >= cap || live() >= kMaxLive) return false;
  const std::size_t at = size_ % kPerBlock;
  if (at == 0) {
    Block* b = Take();
    (tail_ ? tail_->next : head_) = b;
    tail_ = b;
    ++blocks_;
  }
  tail_->items[at] = p;
  ++size_;
  CountLive(1);
  return true;
}

void ParticleStore::Truncate(std::size_t kept, Block* last) {
  if (kept == size_) return;
  CountLive(static_cast<std::ptrdiff_t>(kept) - static_cast<std::ptrdiff_t>(size_));
  Block* drop = last ? last->next : head_;
  if (last) {
    last->next = nullptr;
  } else {
    head_ = nullptr;
  }
  tail_ = last;
  while (drop) {
    Block* next = drop->next;
    Give(drop);
    --blocks_;
    drop = next;
  }
  size_ = kept;
}

void ParticleStore::Clear() {
  Truncate(0, nullptr);
}

}  // namespace cg
