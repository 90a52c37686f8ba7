// WorkerPool.h -- the threads that make the store calls, so the network threads never wait on
// a database. The queue is bounded: when it is full a new job is refused at once (the caller
// answers 503) instead of piling up behind a slow store.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace cg::server {

class WorkerPool {
 public:
  using Job = std::function<void()>;

  WorkerPool(int threads, std::size_t maxQueued);
  ~WorkerPool();  // runs the jobs already queued, then joins
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues a job; false when the queue is full (the job is dropped). A job must not throw.
  bool TrySubmit(Job job);
  // Queues the next step of work already admitted (a list being streamed), past the bound.
  void SubmitFollowUp(Job job);
  // Waits until no job is queued or running (jobs that jobs add included).
  void Drain();

 private:
  void Run();

  const std::size_t maxQueued_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable idle_;
  int running_ = 0;
  std::deque<Job> queue_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace cg::server
