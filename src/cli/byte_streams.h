#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Where the command line reads its bytes from and writes them to: file descriptors in
// the program, strings in the tests, the benchmark and the fuzzer.
namespace cli {

/// A source of input bytes.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// Fills the start of `buffer`; returns how many bytes, 0 at the end of the input.
  /// Throws RunFailure (read error) when the read fails.
  virtual std::size_t Read(std::span<char> buffer) = 0;
  /// Whether the next Read would wait for bytes not yet there.
  virtual bool WouldWait() const { return false; }
};

/// Reads a file descriptor, which it does not close.
class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  std::size_t Read(std::span<char> buffer) override;
  bool WouldWait() const override;

 private:
  int fd_;
};

/// Reads a string given at construction.
class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string_view text) : text_(text) {}
  std::size_t Read(std::span<char> buffer) override;

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

/// A buffered sink of output bytes: text gathers in memory and goes out in large
/// blocks, and at Flush.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  /// Whether delivering costs a copy of every byte (into a file, a pipe, a socket).
  virtual bool CopiesBytes() const { return false; }
  void Write(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kBlockBytes) Flush();
  }
  void Write(char c) {
    buffer_.push_back(c);
    if (buffer_.size() >= kBlockBytes) Flush();
  }
  /// The buffer itself, for writers that append to it directly; call Written after.
  std::string& Buffer() { return buffer_; }
  void Written() {
    if (buffer_.size() >= kBlockBytes) Flush();
  }
  void Flush() {
    if (!buffer_.empty()) Deliver(buffer_);
    buffer_.clear();
  }
  /// Writes bytes gathered elsewhere: all but a few go on as they are, without a copy.
  void WriteBlock(std::string_view bytes) {
    if (bytes.size() < kFewBytes) return Write(bytes);
    Flush();
    Deliver(bytes);
  }

 protected:
  /// Sends the bytes on. Throws ClosedPipe when the reader has gone, RunFailure when
  /// the write fails otherwise.
  virtual void Deliver(std::string_view bytes) = 0;

 private:
  static constexpr std::size_t kBlockBytes = 64 * 1024;
  static constexpr std::size_t kFewBytes = 4 * 1024;  // copied rather than sent alone
  std::string buffer_;
};

/// Writes to a file descriptor, which it does not close. A sink for messages drops
/// what cannot be written instead of failing, since there is nowhere left to say so.
class FdSink : public ByteSink {
 public:
  enum class OnFailure { kThrow, kDrop };
  explicit FdSink(int fd, OnFailure onFailure = OnFailure::kThrow);
  bool CopiesBytes() const override { return copiesBytes_; }

 protected:
  void Deliver(std::string_view bytes) override;

 private:
  int fd_;
  OnFailure onFailure_;
  bool copiesBytes_;  // a regular file, a pipe or a socket
};

/// Keeps every byte, for the tests.
class StringSink : public ByteSink {
 public:
  /// Everything written so far, flushed.
  const std::string& Text() {
    Flush();
    return text_;
  }

 protected:
  void Deliver(std::string_view bytes) override { text_.append(bytes); }

 private:
  std::string text_;
};

/// Holds what is written until it is handed on whole: the records a job made on a worker
/// thread, until they can go out in input order.
class HeldSink : public ByteSink {
 public:
  /// Writes what is held to `out`, and holds nothing more.
  void HandTo(ByteSink& out) {
    out.WriteBlock(held_);
    out.WriteBlock(Buffer());
    held_.clear();
    Buffer().clear();
  }
  /// Gathers what is held into one string, which the caller may take (by swapping in a
  /// string of its own, which is held on from its end).
  std::string& Gather() {
    held_.append(Buffer());
    Buffer().clear();
    return held_;
  }

 protected:
  void Deliver(std::string_view bytes) override { held_.append(bytes); }

 private:
  std::string held_;
};

/// Drops every byte, for the benchmark.
class DiscardSink : public ByteSink {
 public:
  std::uint64_t Bytes() const { return bytes_; }

 protected:
  void Deliver(std::string_view bytes) override { bytes_ += bytes.size(); }

 private:
  std::uint64_t bytes_ = 0;
};

}  // namespace cli
