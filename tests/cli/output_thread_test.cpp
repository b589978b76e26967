#include "cli/output_thread.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/exit_status.h"

namespace {

// Keeps what it is given, and fails with ClosedPipe once it holds `failAfter` bytes.
class FailingSink : public cli::ByteSink {
 public:
  explicit FailingSink(std::size_t failAfter) : failAfter_(failAfter) {}
  const std::string& Kept() const { return kept_; }

 protected:
  void Deliver(std::string_view bytes) override {
    if (kept_.size() >= failAfter_) throw cli::ClosedPipe{};
    kept_.append(bytes);
  }

 private:
  std::size_t failAfter_;
  std::string kept_;
};

// Blocks large and small, written in the order handed over whatever the waiting room;
// each string handed back holds nothing, ready for the next block.
TEST(OutputThread, WritesEveryBlockInTheOrderHandedOver) {
  for (std::size_t mostWaiting : {1, 2, 7}) {
    cli::StringSink sink;
    std::string expected;
    {
      cli::OutputThread output(sink, mostWaiting);
      std::string block;
      for (int i = 0; i < 2000; ++i) {
        EXPECT_TRUE(block.empty()) << i;
        block.assign(static_cast<std::size_t>(i % 3 == 0 ? 70000 : i % 17),
                     static_cast<char>('a' + i % 26));
        block += std::to_string(i) + "\n";
        expected += block;
        output.Write(block);
      }
      output.Wait();
    }
    EXPECT_TRUE(sink.Text() == expected) << mostWaiting << " waiting at most";
  }
}

// A write that fails is thrown from the next call, the blocks after it are not written,
// and the thread still ends.
TEST(OutputThread, AFailedWriteIsThrownToTheHandingThread) {
  FailingSink sink(100000);
  cli::OutputThread output(sink, 2);
  bool thrown = false;
  std::string block;
  for (int i = 0; i < 1000 && !thrown; ++i) {
    block.assign(70000, 'x');
    try {
      output.Write(block);
    } catch (const cli::ClosedPipe&) {
      thrown = true;
    }
  }
  if (!thrown) {
    EXPECT_THROW(output.Wait(), cli::ClosedPipe);
  }
  EXPECT_THROW(output.Wait(), cli::ClosedPipe);
  EXPECT_EQ(sink.Kept().size(), 140000u);
}

}  // namespace
