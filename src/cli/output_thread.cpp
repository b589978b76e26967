#include "cli/output_thread.h"

#include <utility>

namespace cli {

OutputThread::OutputThread(ByteSink& sink, std::size_t mostWaiting)
    : sink_(sink), mostWaiting_(mostWaiting < 1 ? 1 : mostWaiting), thread_([this] { Run(); }) {}

OutputThread::~OutputThread() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void OutputThread::ThrowFailure() {
  if (failure_) std::rethrow_exception(failure_);
}

void OutputThread::Write(std::string& block) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return failure_ || waiting_.size() < mostWaiting_; });
  ThrowFailure();
  waiting_.push_back(std::move(block));
  if (!spent_.empty()) {
    block.swap(spent_.back());
    spent_.pop_back();
  }
  block.clear();
  // The thread is woken once for a few blocks, not for each.
  const bool wake = waiting_.size() >= mostWaiting_;
  lock.unlock();
  if (wake) changed_.notify_all();
}

void OutputThread::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  draining_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return failure_ || (waiting_.empty() && !writing_); });
  draining_ = false;
  ThrowFailure();
}

void OutputThread::Run() {
  std::vector<std::string> taken;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] {
      return stopping_ || waiting_.size() >= mostWaiting_ || (draining_ && !waiting_.empty());
    });
    if (stopping_) return;
    taken.swap(waiting_);
    writing_ = true;
    lock.unlock();
    changed_.notify_all();  // room for more
    std::exception_ptr failure;
    try {
      for (const std::string& block : taken) sink_.WriteBlock(block);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    writing_ = false;
    if (failure) failure_ = failure;
    for (std::string& block : taken) spent_.push_back(std::move(block));
    taken.clear();
    if (spent_.size() > mostWaiting_) spent_.resize(mostWaiting_);
    if (failure_) waiting_.clear();
    changed_.notify_all();
  }
}

}  // namespace cli
