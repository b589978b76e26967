#include "cli/ordered_jobs.h"

#include <sched.h>

#include <algorithm>
#include <utility>

namespace cli {

OrderedJobs::OrderedJobs(unsigned threads, JobLimits limits)
    : threads_(threads < 1 ? 1 : threads), limits_(limits) {
  if (limits_.mostJobs == 0) limits_.mostJobs = 2 * static_cast<std::size_t>(threads_);
  if (threads_ == 1) return;
  unsigned workers = threads_;
  if (limits_.callerNeedsACore) workers = std::min(workers, std::max(1u, AvailableCores() - 1));
  workers_.reserve(workers);
  for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { RunWorker(); });
}

OrderedJobs::~OrderedJobs() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  workWaiting_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

unsigned OrderedJobs::AvailableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<unsigned>(CPU_COUNT(&set));
  const unsigned reported = std::thread::hardware_concurrency();
  return reported > 0 ? reported : 1;
}

void OrderedJobs::RunWorker() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    workWaiting_.wait(lock, [this] { return stopping_ || nextToStart_ < jobs_.size(); });
    if (stopping_) return;
    Job& job = *jobs_[nextToStart_++];
    lock.unlock();
    try {
      job.work();
    } catch (...) {
      job.failure = std::current_exception();
    }
    lock.lock();
    job.done = true;
    if (doneWanted_ > 0 && DoneAtFront() >= doneWanted_) frontDone_.notify_one();
  }
}

std::size_t OrderedJobs::DoneAtFront() const {
  std::size_t count = 0;
  while (count < jobs_.size() && jobs_[count]->done) ++count;
  return count;
}

void OrderedJobs::WaitForDoneAtFront(std::unique_lock<std::mutex>& lock, std::size_t count) {
  doneWanted_ = count;
  frontDone_.wait(lock, [&] { return DoneAtFront() >= count; });
  doneWanted_ = 0;
}

void OrderedJobs::FinishFront(std::unique_lock<std::mutex>& lock) {
  std::unique_ptr<Job> job = std::move(jobs_.front());
  jobs_.pop_front();
  --nextToStart_;
  weightInFlight_ -= job->weight;
  lock.unlock();
  if (job->failure) std::rethrow_exception(job->failure);
  job->finish();
  lock.lock();
}

void OrderedJobs::Add(std::function<void()> work, std::function<void()> finish,
                      std::size_t weight) {
  if (workers_.empty()) {
    work();
    finish();
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  const auto full = [&] {
    return !jobs_.empty() &&
           (jobs_.size() >= limits_.mostJobs || weightInFlight_ + weight > limits_.mostWeight);
  };
  // Once full, it waits for half the jobs in flight rather than the first alone: the
  // adding thread then sleeps and wakes once for many jobs, not once for each.
  while (full()) {
    WaitForDoneAtFront(lock, std::max<std::size_t>(1, jobs_.size() / 2));
    while (FrontDone()) FinishFront(lock);
  }
  auto job = std::make_unique<Job>();
  job->work = std::move(work);
  job->finish = std::move(finish);
  job->weight = weight;
  jobs_.push_back(std::move(job));
  weightInFlight_ += weight;
  lock.unlock();
  workWaiting_.notify_one();
  FinishReady();
}

void OrderedJobs::FinishReady() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (FrontDone()) FinishFront(lock);
}

void OrderedJobs::FinishAll() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!jobs_.empty()) {
    WaitForDoneAtFront(lock, 1);
    FinishFront(lock);
  }
}

}  // namespace cli
