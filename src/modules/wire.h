#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// What crosses between the program and a module: bytes, never a std::string, a
// std::vector or an exception. The program carries its own copy of the C++ runtime
// (linked statically, for its start-up) while a module and the large library behind it
// use the shared one, so that each side must allocate, free and throw only with its own.
// A side writes its figures into bytes with WireWriter and the other reads them back into
// figures of its own with WireReader.
//
// A type crosses when it is trivially copyable (numbers, enums, plain structs of them,
// std::optional of a number), a std::string, a std::vector or std::optional of a type
// that crosses, or a struct with a `Wire(io, value)` function, found by argument-dependent
// lookup, that calls `io(member)` for each member in turn. That one function serves both
// directions, so that a struct's members are listed once.
namespace modules {

class WireWriter;
class WireReader;

/// Bytes as they cross: a pointer to one side's buffer, read by the other during the
/// call, never kept.
struct WireBytes {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
};
static_assert(std::is_trivially_copyable_v<WireBytes>);

/// Where a module puts the bytes it answers with: `take` copies them into the caller's own
/// buffer (`context`) before the module frees them. It must not throw, since it runs
/// inside the module's call.
struct WireSink {
  void* context = nullptr;
  void (*take)(void* context, WireBytes bytes) = nullptr;
};
static_assert(std::is_trivially_copyable_v<WireSink>);

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

class WireWriter {
 public:
  template <typename T>
  void operator()(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
      Count(value.size());
      Raw(value.data(), value.size());
    } else if constexpr (IsVector<T>::value) {
      Count(value.size());
      if constexpr (std::is_trivially_copyable_v<typename T::value_type>) {
        Raw(value.data(), value.size() * sizeof(typename T::value_type));
      } else {
        for (const auto& element : value) (*this)(element);
      }
    } else if constexpr (std::is_trivially_copyable_v<T>) {
      Raw(&value, sizeof value);
    } else if constexpr (IsOptional<T>::value) {
      (*this)(value.has_value());
      if (value) (*this)(*value);
    } else {
      Wire(*this, const_cast<T&>(value));  // the function only reads through a writer
    }
  }

  WireBytes Bytes() const { return {bytes_.data(), bytes_.size()}; }

 private:
  void Count(std::size_t count) { Raw(&count, sizeof count); }
  void Raw(const void* data, std::size_t size) {
    if (size == 0) return;
    const std::size_t at = bytes_.size();
    bytes_.resize(at + size);
    std::memcpy(bytes_.data() + at, data, size);
  }

  std::vector<unsigned char> bytes_;
};

/// Reads what a WireWriter wrote, in the same order. Bytes that run out or are left over
/// make it fail (Ok() false) rather than read beyond them; what it then gives is not to
/// be used.
class WireReader {
 public:
  explicit WireReader(WireBytes bytes) : next_(bytes.data), end_(bytes.data + bytes.size) {}

  template <typename T>
  void operator()(T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
      const std::size_t size = Count(1);
      if (!ok_) return;
      value.assign(reinterpret_cast<const char*>(next_), size);
      next_ += size;
    } else if constexpr (IsVector<T>::value) {
      using Element = typename T::value_type;
      // Every element takes a byte at least; a trivially copyable one its size.
      const std::size_t size = Count(std::is_trivially_copyable_v<Element> ? sizeof(Element) : 1);
      value.clear();
      if (!ok_) return;
      if constexpr (std::is_trivially_copyable_v<Element>) {
        value.resize(size);
        Raw(value.data(), size * sizeof(Element));
      } else {
        for (std::size_t i = 0; i < size && ok_; ++i) (*this)(value.emplace_back());
      }
    } else if constexpr (std::is_trivially_copyable_v<T>) {
      Raw(&value, sizeof value);
    } else if constexpr (IsOptional<T>::value) {
      bool present = false;
      (*this)(present);
      value.reset();
      if (present) (*this)(value.emplace());
    } else {
      Wire(*this, value);
    }
  }

  /// Whether everything read so far was there and nothing is left over.
  bool Ok() const { return ok_ && next_ == end_; }

 private:
  /// A count of elements of `elementSize` bytes each, which must fit in what is left.
  std::size_t Count(std::size_t elementSize) {
    std::size_t count = 0;
    Raw(&count, sizeof count);
    if (ok_ && count > static_cast<std::size_t>(end_ - next_) / elementSize) ok_ = false;
    return ok_ ? count : 0;
  }
  void Raw(void* data, std::size_t size) {
    if (!ok_ || size > static_cast<std::size_t>(end_ - next_)) {
      ok_ = false;
      return;
    }
    if (size != 0) std::memcpy(data, next_, size);
    next_ += size;
  }

  const unsigned char* next_;
  const unsigned char* end_;
  bool ok_ = true;
};

/// `value` as bytes, and back.
template <typename T>
WireWriter Written(const T& value) {
  WireWriter writer;
  writer(value);
  return writer;
}
template <typename T>
bool ReadBack(WireBytes bytes, T& value) {
  WireReader reader(bytes);
  reader(value);
  return reader.Ok();
}

/// A WireSink that copies into `buffer`. Without the memory for them the buffer is left
/// empty, which reads back as a failure.
inline WireSink SinkInto(std::vector<unsigned char>& buffer) {
  return {&buffer, [](void* context, WireBytes bytes) noexcept {
            auto& into = *static_cast<std::vector<unsigned char>*>(context);
            try {
              into.assign(bytes.data, bytes.data + bytes.size);
            } catch (...) {
              into.clear();
            }
          }};
}

}  // namespace modules
