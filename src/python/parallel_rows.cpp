#include "python/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace python {

namespace {

// Rows per block: large enough that handing out a block costs nothing beside its rows
// (a screen path takes about 0.2 us), small enough that the last blocks end together.
constexpr std::size_t kBlockRows = 4096;

}  // namespace

unsigned ThreadCount(const py::object& threads) {
  if (threads.is_none()) return std::max(1U, std::thread::hardware_concurrency());
  if (py::isinstance<py::int_>(threads) && !py::isinstance<py::bool_>(threads)) {
    const long long count = threads.cast<long long>();
    if (count >= 1) return static_cast<unsigned>(std::min<long long>(count, 1024));
  }
  throw py::value_error("threads: " + py::repr(threads).cast<std::string>() +
                        " is not a positive count of threads (None: every core)");
}

void ForEachRowBlock(std::size_t count, unsigned threads,
                     const std::function<void(std::size_t begin, std::size_t end)>& rows) {
  const std::size_t blocks = (count + kBlockRows - 1) / kBlockRows;
  const auto workers = static_cast<unsigned>(std::min<std::size_t>(threads, blocks));
  std::atomic<std::size_t> nextBlock{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    try {
      for (std::size_t b; (b = nextBlock.fetch_add(1)) < blocks;)
        rows(b * kBlockRows, std::min(count, (b + 1) * kBlockRows));
    } catch (...) {
      const std::lock_guard<std::mutex> lock(failureLock);
      if (!failure) failure = std::current_exception();
      nextBlock = blocks;
    }
  };
  {
    py::gil_scoped_release release;
    std::vector<std::jthread> helpers;
    for (unsigned i = 1; i < workers; ++i) helpers.emplace_back(work);
    work();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace python
