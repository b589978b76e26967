#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace cli {

/// How much work OrderedJobs holds in flight at most.
struct JobLimits {
  std::size_t mostJobs = 0;  ///< jobs added and not yet finished; 0: twice the threads
  std::size_t mostWeight = std::numeric_limits<std::size_t>::max();  ///< their weights' sum
  /// The calling thread's own work (adding jobs, finishing them) takes a core of its
  /// own: asked for as many threads as cores or more, it leaves out a worker, which would
  /// only take turns with it (and, whenever it had to wait for a core, leave the others
  /// without jobs).
  bool callerNeedsACore = false;
};

/// Runs jobs on worker threads and finishes them on the thread that added them, in the
/// order they were added: the way a command spreads its rows or points over the cores
/// and still writes its output in input order. Work in flight is bounded, by the number
/// of jobs and by their total weight (say, their bytes), so memory stays bounded however
/// long the input.
///
/// With one thread there are no workers: each job's work and then its finish run at once
/// in Add, so that a single-threaded run is the plain loop it would otherwise be.
class OrderedJobs {
 public:
  explicit OrderedJobs(unsigned threads, JobLimits limits = {});
  /// Stops the workers after their current job; jobs not finished yet are dropped.
  ~OrderedJobs();
  OrderedJobs(const OrderedJobs&) = delete;
  OrderedJobs& operator=(const OrderedJobs&) = delete;

  /// Adds a job: `work` runs on a worker, then `finish` on this thread, after the finish
  /// of every job added before it. While the limits are reached it waits, finishing what
  /// is ready. An exception thrown by `work` is thrown again where that job would have finished, in
  /// place of that job's finish; one thrown by `finish` goes to the caller.
  void Add(std::function<void()> work, std::function<void()> finish, std::size_t weight = 0);

  /// Finishes, in order, the jobs whose work is done, without waiting.
  void FinishReady();

  /// Waits for every job added and finishes them all.
  void FinishAll();

  unsigned Threads() const { return threads_; }

  /// The cores this process may run on.
  static unsigned AvailableCores();

 private:
  struct Job {
    std::function<void()> work;
    std::function<void()> finish;
    std::size_t weight = 0;
    bool done = false;
    std::exception_ptr failure;
  };

  void RunWorker();
  bool FrontDone() const { return !jobs_.empty() && jobs_.front()->done; }
  // The jobs at the front whose work is done, up to the first that is not.
  std::size_t DoneAtFront() const;
  // Waits until at least `count` jobs at the front are done.
  void WaitForDoneAtFront(std::unique_lock<std::mutex>& lock, std::size_t count);
  // Takes the first job off, its work done, and finishes it; `lock` is released meanwhile.
  void FinishFront(std::unique_lock<std::mutex>& lock);

  const unsigned threads_;
  JobLimits limits_;
  std::mutex mutex_;
  std::condition_variable workWaiting_;  // a job to start, or the end
  std::condition_variable frontDone_;    // doneWanted_ jobs at the front are done
  std::size_t doneWanted_ = 0;           // 0: the adding thread is not waiting
  std::deque<std::unique_ptr<Job>> jobs_;
  std::size_t nextToStart_ = 0;  // index in jobs_ of the first job no worker has taken
  std::size_t weightInFlight_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace cli
