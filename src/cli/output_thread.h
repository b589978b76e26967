#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/byte_streams.h"

namespace cli {

/// Writes blocks of bytes to a sink on a thread of its own, in the order they are handed
/// over, so that the thread that hands them goes on meanwhile: a write to a file costs the
/// kernel's copy of every byte, which would otherwise add to the handing thread's own work.
/// At most `mostWaiting` blocks wait to be written and as many are being written, so
/// memory stays bounded.
///
/// The sink belongs to this thread from the first Write until Wait returns; a write that
/// fails (ClosedPipe, RunFailure) is thrown again from the next Write or Wait, and later
/// blocks are dropped.
class OutputThread {
 public:
  OutputThread(ByteSink& sink, std::size_t mostWaiting);
  /// Stops after the block being written; blocks still waiting are dropped.
  ~OutputThread();
  OutputThread(const OutputThread&) = delete;
  OutputThread& operator=(const OutputThread&) = delete;

  /// Takes the bytes of `block` to write them, leaving in it a string of no particular
  /// content (whose room it may reuse). Waits while `mostWaiting` blocks wait.
  void Write(std::string& block);

  /// Waits until every block handed over is written to the sink (not flushed).
  void Wait();

 private:
  void Run();
  void ThrowFailure();

  ByteSink& sink_;
  const std::size_t mostWaiting_;
  std::mutex mutex_;
  std::condition_variable changed_;   // a block handed over, written, or the end
  std::vector<std::string> waiting_;  // in order
  std::vector<std::string> spent_;    // written, their room to reuse
  bool writing_ = false;
  bool draining_ = false;  // Wait wants every block written
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace cli
