#include "cli/progress_line.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A clock that the test moves by hand.
struct ManualClock {
  std::chrono::steady_clock::time_point now{};
  cli::ProgressLine::Clock Reader() {
    return [this] { return now; };
  }
};

TEST(ProgressLine, RedrawsAtMostTenTimesASecondAndClearsItself) {
  cli::StringSink terminal;
  ManualClock clock;
  cli::ProgressLine progress(terminal, 1000, clock.Reader());

  progress.Update(10, 50);  // no time has passed: nothing yet
  EXPECT_EQ(terminal.Text(), "");

  clock.now += 100ms;
  progress.Update(2000, 250);
  EXPECT_EQ(terminal.Text(), "\rkalpore2: 2000 rows, 20000 rows/s, 25%");

  clock.now += 99ms;  // less than a tenth of a second since the last drawing
  progress.Update(3000, 400);
  EXPECT_EQ(terminal.Text(), "\rkalpore2: 2000 rows, 20000 rows/s, 25%");

  clock.now += 1ms;
  progress.Update(3000, 400);
  const std::string second = "\rkalpore2: 3000 rows, 15000 rows/s, 40%";
  EXPECT_EQ(terminal.Text(), "\rkalpore2: 2000 rows, 20000 rows/s, 25%" + second);

  const std::size_t before = terminal.Text().size();
  progress.Clear();
  // By append: a literal + a temporary string sets off g++ 12's false -Wrestrict.
  EXPECT_EQ(terminal.Text().substr(before),
            std::string("\r").append(second.size() - 1, ' ').append("\r"));
  progress.Clear();  // nothing shown: nothing to clear
  EXPECT_EQ(terminal.Text().size(), before + second.size() + 1);
}

}  // namespace
