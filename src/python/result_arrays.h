#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <bit>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a vectorised function returns: one array of the broadcast shape per named field,
// filled row by row from any thread without the GIL, and handed to Python as a dict.
namespace python {

namespace py = pybind11;

/// kRareText: a text that is empty on most rows (an error's reason); only the rows that
/// have one are kept, so the others cost nothing until the array is made.
enum class FieldKind { kNumber, kBoolean, kText, kRareText };

/// A row's text of a kRareText field.
struct RowText {
  std::size_t row;
  std::string_view text;
};

struct FieldSpec {
  std::string name;
  FieldKind kind;
};

class ResultArrays {
 public:
  /// Allocates every array (float64, bool, or text kept as views until Release). Needs
  /// the GIL.
  ResultArrays(const std::vector<py::ssize_t>& shape, std::vector<FieldSpec> fields);

  // Row access, without the GIL, one thread per row.
  double* Numbers(std::size_t field) const { return numbers_[field]; }
  /// True when the arrays are too large to stay in the caches: numbers are then better
  /// written with StreamNumber, and each writing thread ends with EndStreaming.
  bool Streaming() const { return streaming_; }
  bool* Booleans(std::size_t field) const { return booleans_[field]; }
  void SetNumber(std::size_t field, std::size_t row, double value) { numbers_[field][row] = value; }
  void SetBoolean(std::size_t field, std::size_t row, bool value) { booleans_[field][row] = value; }
  /// `text` must live until Release (a constant, or a text kept by the caller).
  void SetText(std::size_t field, std::size_t row, std::string_view text) {
    texts_[field][row] = text;
  }
  /// The rows of a kRareText field that have a text, each text living until Release; any
  /// row not given one is "". From any thread: takes a lock, so give rows in batches.
  void AddRareTexts(std::size_t field, std::span<const RowText> rows);

  /// The fields in their order, name to array: numbers float64, flags bool, texts object
  /// arrays of str (one str object per distinct text). Needs the GIL.
  /// Texts are made into their arrays on `threads` threads.
  py::dict Release(unsigned threads = 1);

 private:
  std::vector<FieldSpec> fields_;
  std::vector<py::ssize_t> shape_;
  std::vector<py::array> arrays_;  ///< per field; none for a text field until Release
  std::vector<double*> numbers_;
  std::vector<bool*> booleans_;
  std::size_t size_ = 1;
  bool streaming_ = false;
  std::vector<std::string_view*> texts_;  ///< per text field: a view per row, until Release
  std::mutex rareLock_;
  std::vector<std::vector<RowText>> rareTexts_;  ///< per kRareText field, in no order

  /// Memory for a call's own use, from the pool when it is large; given back at the end.
  class Scratch {
   public:
    explicit Scratch(std::size_t bytes);
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    void* Data() const { return data_; }

   private:
    void* data_ = nullptr;
    std::unique_ptr<std::byte[]> heap_;
    std::function<void()> release_;
  };
  std::vector<std::unique_ptr<Scratch>> scratch_;
};

/// Stores `value` at `to` past the caches: a plain store first reads the line it writes
/// into the cache, for nothing when the whole line is written and not read again soon.
inline void StreamNumber(double* to, double value) {
#if defined(__x86_64__)
  _mm_stream_si64(reinterpret_cast<long long*>(to), std::bit_cast<long long>(value));
#else
  *to = value;
#endif
}

/// Makes this thread's streamed stores visible to the others (before it hands its rows
/// over).
inline void EndStreaming() {
#if defined(__x86_64__)
  _mm_sfence();
#endif
}

}  // namespace python
