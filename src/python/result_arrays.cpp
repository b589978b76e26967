#include "python/result_arrays.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "python/parallel_rows.h"

namespace python {

namespace {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
// Released arrays' memory kept for the next call, at most this much.
constexpr std::size_t kPoolBytes = std::size_t{1} << 30;

constexpr std::size_t kPageBytes = std::size_t{4} << 10;

// Memory for result arrays, mapped in 2 MiB pages where the kernel allows it (for arrays
// of 2 MiB and more), and kept when Python releases an array, for the next call's arrays.
// Touching fresh memory costs the kernel's zeroing and, in 4 KiB pages on a virtual
// machine, about 4 us a page: for the forty arrays of a million paths, as long as
// computing them. The heap is no better from some 100 KiB up, as the C library gives such
// memory back to the system when it is freed. A caller that computes array after array of
// the same size takes the same memory again.
class BufferPool {
 public:
  struct Buffer {
    void* region = nullptr;  ///< as mapped
    /// Mapped: whole 4 KiB pages below 2 MiB; else a whole number of 2 MiB pages past
    /// the alignment (4 MiB or more).
    std::size_t bytes = 0;
    void* Data() const {
      if (bytes < kHugePageBytes) return region;
      const auto start = reinterpret_cast<std::uintptr_t>(region);
      return reinterpret_cast<void*>((start + kHugePageBytes - 1) & ~(kHugePageBytes - 1));
    }
  };

  static BufferPool& Shared() {
    static BufferPool* pool = new BufferPool;  // outlives every array, never destroyed
    return *pool;
  }

  /// A buffer of at least `bytes`, aligned to 2 MiB from 2 MiB up, else to a page; none
  /// when the mapping fails.
  std::optional<Buffer> Take(std::size_t bytes) {
    const bool huge = bytes >= kHugePageBytes;
    const std::size_t mapped =
        huge ? (bytes + 2 * kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes
             : (bytes + kPageBytes - 1) / kPageBytes * kPageBytes;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      for (std::size_t i = 0; i < kept_.size(); ++i) {
        if (kept_[i].bytes != mapped) continue;
        const Buffer buffer = kept_[i];
        kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
        keptBytes_ -= buffer.bytes;
        return buffer;
      }
    }
    void* region =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) return std::nullopt;
    const Buffer buffer{region, mapped};
    if (huge) madvise(buffer.Data(), mapped - kHugePageBytes, MADV_HUGEPAGE);  // advice only
    return buffer;
  }

  /// Keeps `buffer` for a later Take, or unmaps it when the pool is full.
  void Give(const Buffer& buffer) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (keptBytes_ + buffer.bytes <= kPoolBytes) {
        kept_.push_back(buffer);
        keptBytes_ += buffer.bytes;
        return;
      }
    }
    munmap(buffer.region, buffer.bytes);
  }

 private:
  std::mutex mutex_;
  std::vector<Buffer> kept_;
  std::size_t keptBytes_ = 0;
};

// From this many rows on, the numbers are streamed: the arrays of a call (some 220 bytes a
// row) then outgrow a core's 512 KiB second-level cache many times over.
constexpr std::size_t kStreamingRows = std::size_t{1} << 14;

// Below this, memory comes from the heap, which keeps such small blocks.
constexpr std::size_t kPooledBytes = std::size_t{64} << 10;

// An array of the shape, in the pool's memory when it is large.
template <typename T>
py::array_t<T> OutputArray(const std::vector<py::ssize_t>& shape, std::size_t size) {
  const std::size_t bytes = size * sizeof(T);
  if (bytes < kPooledBytes) return py::array_t<T>(shape);
  const std::optional<BufferPool::Buffer> buffer = BufferPool::Shared().Take(bytes);
  if (!buffer) return py::array_t<T>(shape);
  py::capsule owner(new BufferPool::Buffer(*buffer), [](void* p) {
    const auto* owned = static_cast<BufferPool::Buffer*>(p);
    BufferPool::Shared().Give(*owned);
    delete owned;
  });
  return py::array_t<T>(shape, static_cast<T*>(buffer->Data()), owner);
}

}  // namespace

ResultArrays::Scratch::Scratch(std::size_t bytes) {
  if (bytes >= kPooledBytes) {
    if (const std::optional<BufferPool::Buffer> buffer = BufferPool::Shared().Take(bytes)) {
      data_ = buffer->Data();
      release_ = [region = buffer->region, mapped = buffer->bytes] {
        BufferPool::Shared().Give({region, mapped});
      };
      return;
    }
  }
  heap_ = std::make_unique_for_overwrite<std::byte[]>(bytes);
  data_ = heap_.get();
}

ResultArrays::Scratch::~Scratch() {
  if (release_) release_();
}

ResultArrays::ResultArrays(const std::vector<py::ssize_t>& shape, std::vector<FieldSpec> fields)
    : fields_(std::move(fields)), shape_(shape) {
  for (py::ssize_t length : shape) size_ *= static_cast<std::size_t>(length);
  const std::size_t size = size_;
  streaming_ = size >= kStreamingRows;
  for (const FieldSpec& field : fields_) {
    numbers_.push_back(nullptr);
    booleans_.push_back(nullptr);
    texts_.push_back(nullptr);
    switch (field.kind) {
      case FieldKind::kNumber: {
        py::array_t<double> array = OutputArray<double>(shape_, size);
        numbers_.back() = array.mutable_data();
        arrays_.push_back(std::move(array));
        break;
      }
      case FieldKind::kBoolean: {
        py::array_t<bool> array = OutputArray<bool>(shape_, size);
        booleans_.back() = array.mutable_data();
        arrays_.push_back(std::move(array));
        break;
      }
      case FieldKind::kText:
        // Views are trivial: the memory needs no clearing before every row is written.
        scratch_.push_back(std::make_unique<Scratch>(size * sizeof(std::string_view)));
        texts_.back() = static_cast<std::string_view*>(scratch_.back()->Data());
        arrays_.emplace_back();
        break;
      case FieldKind::kRareText:
        arrays_.emplace_back();
        break;
    }
  }
  rareTexts_.resize(fields_.size());
  // Room for a text on every row, so that no thread waits on the lock while the rows
  // are moved; memory that no row needs is never touched.
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].kind == FieldKind::kRareText) rareTexts_[i].reserve(size);
}

void ResultArrays::AddRareTexts(std::size_t field, std::span<const RowText> rows) {
  const std::lock_guard<std::mutex> lock(rareLock_);
  rareTexts_[field].insert(rareTexts_[field].end(), rows.begin(), rows.end());
}

namespace {

// An object array of the shape, its cells yet to be filled (each with a reference it
// holds) before it reaches Python. Large ones live in the pool's memory, and give their
// cells' references back before it is reused.
py::array ObjectArray(const std::vector<py::ssize_t>& shape, std::size_t size) {
  py::array array;
  const std::size_t bytes = size * sizeof(PyObject*);
  std::optional<BufferPool::Buffer> buffer;
  if (bytes >= kPooledBytes) buffer = BufferPool::Shared().Take(bytes);
  if (buffer) {
    struct Owned {
      BufferPool::Buffer buffer;
      std::size_t count;
    };
    py::capsule owner(new Owned{*buffer, size}, [](void* p) {
      const auto* owned = static_cast<Owned*>(p);
      auto** cells = static_cast<PyObject**>(owned->buffer.Data());
      for (std::size_t i = 0; i < owned->count; ++i) Py_DECREF(cells[i]);
      BufferPool::Shared().Give(owned->buffer);
      delete owned;
    });
    array = py::array(py::dtype("object"), shape, {}, buffer->Data(), owner);
  } else {
    array = py::array(py::dtype("object"), shape);
  }
  return array;
}

// Adds `count` references to `object`, those its cells hold. Needs the GIL.
void AddReferences(PyObject* object, std::size_t count) {
  Py_SET_REFCNT(object, Py_REFCNT(object) + static_cast<Py_ssize_t>(count));
}

// Gives cell(i) the str object of text(i), for each i below count, on `threads` threads:
// one str object for each distinct text (texts are few: an error's reasons, a method's
// name, a verdict), holding a reference for each cell it is in.
template <typename Text, typename Cell>
void SetTexts(std::size_t count, unsigned threads, Text text, Cell cell) {
  // The distinct texts, gathered over threads.
  std::vector<std::string_view> distinct;
  std::mutex distinctLock;
  const auto indexIn = [](const std::vector<std::string_view>& list, std::string_view t) {
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), t) - list.begin());
  };
  ForEachRowBlock(count, threads, [&](std::size_t begin, std::size_t end) {
    std::vector<std::string_view> seen;
    for (std::size_t i = begin; i < end; ++i)
      if ((seen.empty() || seen.back() != text(i)) && indexIn(seen, text(i)) == seen.size())
        seen.push_back(text(i));
    const std::lock_guard<std::mutex> lock(distinctLock);
    for (std::string_view t : seen)
      if (indexIn(distinct, t) == distinct.size()) distinct.push_back(t);
  });
  std::vector<py::str> objects;
  for (std::string_view t : distinct) objects.emplace_back(t.data(), t.size());

  // Each cell takes its text's object, over threads again; the references they hold are
  // added once per text at the end, with the GIL.
  const auto references = std::make_unique<std::atomic<std::size_t>[]>(distinct.size());
  ForEachRowBlock(count, threads, [&](std::size_t begin, std::size_t end) {
    std::vector<std::size_t> counts(distinct.size(), 0);
    std::size_t last = 0;
    for (std::size_t i = begin; i < end; ++i) {
      if (distinct[last] != text(i)) last = indexIn(distinct, text(i));
      cell(i) = objects[last].ptr();
      ++counts[last];
    }
    for (std::size_t t = 0; t < counts.size(); ++t) references[t] += counts[t];
  });
  for (std::size_t t = 0; t < objects.size(); ++t) AddReferences(objects[t].ptr(), references[t]);
}

// An object array of str, filled on `threads` threads.
py::array TextArray(const std::vector<py::ssize_t>& shape, const std::string_view* texts,
                    std::size_t size, unsigned threads) {
  py::array array = ObjectArray(shape, size);
  auto** cells = static_cast<PyObject**>(array.mutable_data());
  SetTexts(
      size, threads, [&](std::size_t row) { return texts[row]; },
      [&](std::size_t row) -> PyObject*& { return cells[row]; });
  return array;
}

// An object array of str that is "" but for `rows`, filled on `threads` threads.
py::array RareTextArray(const std::vector<py::ssize_t>& shape, std::span<const RowText> rows,
                        std::size_t size, unsigned threads) {
  py::array array = ObjectArray(shape, size);
  auto** cells = static_cast<PyObject**>(array.mutable_data());
  const py::str empty("");
  ForEachRowBlock(size, threads, [&](std::size_t begin, std::size_t end) {
    std::fill(cells + begin, cells + end, empty.ptr());
  });
  AddReferences(empty.ptr(), size - rows.size());
  SetTexts(
      rows.size(), threads, [&](std::size_t i) { return rows[i].text; },
      [&](std::size_t i) -> PyObject*& { return cells[rows[i].row]; });
  return array;
}

}  // namespace

py::dict ResultArrays::Release(unsigned threads) {
  py::dict result;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].kind == FieldKind::kText)
      arrays_[i] = TextArray(shape_, texts_[i], size_, threads);
    if (fields_[i].kind == FieldKind::kRareText)
      arrays_[i] = RareTextArray(shape_, rareTexts_[i], size_, threads);
    result[py::str(fields_[i].name)] = std::move(arrays_[i]);
  }
  scratch_.clear();
  return result;
}

}  // namespace python
