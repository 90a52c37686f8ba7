// WorkerPool.cpp -- a mutex-guarded queue and its threads.
#include "server/WorkerPool.h"

#include <algorithm>

namespace cg::server {

WorkerPool::WorkerPool(int threads, std::size_t maxQueued) : maxQueued_(maxQueued) {
  // Zero or a negative count still starts one thread, so queued jobs get run.
  for (int i = 0; i < std::max(1, threads); ++i)
    threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  ready_.notify_all();
  for (auto& t : threads_)
    t.join();
}

bool WorkerPool::TrySubmit(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (stop_ || queue_.size() >= maxQueued_) return false;
    queue_.push_back(std::move(job));
  }
  ready_.notify_one();
  return true;
}

void WorkerPool::SubmitFollowUp(Job job) {
  {
    std::lock_guard lock(mutex_);
    // While the pool is stopping the job is dropped without a word to the caller.
    if (stop_) return;
    queue_.push_back(std::move(job));
  }
  ready_.notify_one();
}

void WorkerPool::Drain() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return queue_.empty() && running_ == 0; });
}

void WorkerPool::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      // An empty queue here means stop_ is set, so jobs queued before the stop still run first.
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      // Counted under the same lock as the pop, so Drain cannot see an empty queue while a job is
      // in hand but uncounted.
      ++running_;
    }
    // Run without the lock, so a job can submit others.
    job();
    job = nullptr;  // what it holds goes before the pool counts it done
    std::lock_guard lock(mutex_);
    if (--running_ == 0 && queue_.empty()) idle_.notify_all();
  }
}

}  // namespace cg::server
