// A long seeded random session of the whole calculator on the screen model: hundreds of
// thousands of keys, mostly the results loop's step keys held down so that values run
// to the extremes of a double, with typed values of every shape at the prompts, and
// restarts after Q and the break key. After every key the screen must keep what always
// holds (support/calculator_watch.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <string_view>

#include "app/main_loop.h"
#include "console/console.h"
#include "console/program_end.h"
#include "model/session.h"
#include "support/calculator_watch.h"
#include "support/scripted_keyboard.h"
#include "support/typed_values.h"

namespace {

constexpr std::uint64_t kSeed = 20'240'611;
// Under AddressSanitizer every key costs some forty times as much.
#if defined(__SANITIZE_ADDRESS__)
#define KALPORE2_SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALPORE2_SOAK_UNDER_ASAN 1
#endif
#endif
constexpr long kFullSessionKeys = 300'000;
#ifdef KALPORE2_SOAK_UNDER_ASAN
constexpr long kDefaultKeys = 50'000;
#else
constexpr long kDefaultKeys = kFullSessionKeys;
#endif

/// The key count: KALPORE2_SOAK_KEYS in the environment, or the default.
long SoakKeys() {
  const char* setting = std::getenv("KALPORE2_SOAK_KEYS");
  const long keys = setting ? std::atol(setting) : 0;
  return keys > 0 ? keys : kDefaultKeys;
}

/// How far the session went, to show that it reached what it set out to.
struct Coverage {
  long quits = 0, breaks = 0;
  double largestFrequency = 0;  ///< MHz
  double smallestPower = 0;     ///< picowatts received, the least non-zero one
};

// Random keys chosen by what the screen shows: a choice screen, a prompt, or the
// results loop. Keys queued for one decision (a typed line, a held step key) go out
// before the screen is looked at again.
class RandomKeyboard : public watch::WatchedKeyboard {
 public:
  RandomKeyboard(long keys, Coverage& coverage) : budget_(keys), coverage_(coverage) {}

  /// The state of the calculator now running, read for the coverage figures.
  void Watch(const CalculatorSession& session) { session_ = &session; }

 protected:
  KeyEvent Next(const ScreenModel& screen) override {
    if (total_ >= budget_) throw watch::KeysEnded{};
    if (queued_.empty()) Decide(screen);
    const KeyEvent key = queued_.front();
    queued_.pop_front();
    ++total_;
    return key;
  }

 private:
  void Decide(const ScreenModel& screen) {
    const std::string prompt = screen.RowTextTrimmed(25);
    if (prompt.starts_with(" Hit keys A..J")) {
      Note();
      ResultsKey();
    } else if (prompt.starts_with(" Enter ")) {
      TypeLine();
    } else {
      ChoiceKey();
    }
  }

  void Note() {
    coverage_.largestFrequency =
        std::max(coverage_.largestFrequency, session_->inputs.frequencyMhz);
    const double power = session_->results.powerPicowatts;
    if (power > 0 && (coverage_.smallestPower == 0 || power < coverage_.smallestPower))
      coverage_.smallestPower = power;
  }

  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  void Queue(char c) { queued_.push_back(KeyEvent::Char(c)); }
  KeyEvent AnySpecial() { return KeyEvent::Key(static_cast<SpecialKey>(Below(22))); }

  // Mostly a step key held for up to 600 presses, which takes a typed extreme past the
  // range of a double; then prompts, refused keys, and now and then the end.
  void ResultsKey() {
    constexpr std::string_view kSteps = "1234567890[]";
    constexpr std::string_view kPrompts = "ABCDEFGHJabcdefghj";
    constexpr std::string_view kRefused = "KLMNOPRTUVWXYZ {}\r\x1b";
    const int pick = Below(1000);
    if (pick < 800) {
      const char step = kSteps[Below(kSteps.size())];
      for (int presses = 1 + Below(600); presses > 0; --presses) Queue(step);
    } else if (pick < 940) {
      Queue(kPrompts[Below(kPrompts.size())]);
    } else if (pick < 960) {
      Queue(Chance(0.5) ? 'I' : 'i');
    } else if (pick < 985) {
      Queue(kRefused[Below(kRefused.size())]);
    } else if (pick < 993) {
      queued_.push_back(AnySpecial());
    } else if (pick < 996) {
      Queue(Chance(0.5) ? 'S' : 's');
    } else if (pick < 998) {
      Quit();
    } else {
      Break();
    }
  }

  // A value of any shape, sometimes typed with a slip taken back, two on a line, or
  // with a key that the line does not take.
  void TypeLine() {
    std::string line(watch::kTypedValues[Below(watch::kTypedValues.size())]);
    if (Chance(0.1)) line += " " + std::string(watch::kTypedValues[Below(6)]);
    if (Chance(0.05)) queued_.push_back(AnySpecial());
    for (char c : line) {
      if (Chance(0.03)) {
        Queue('x');
        Queue(8);
      }
      Queue(c);
    }
    if (Chance(0.002)) Break();
    Queue(13);
  }

  // The introduction and the notes: mostly on to data entry.
  void ChoiceKey() {
    constexpr std::string_view kChoices = "EEEEEEEeMMmBbxZ1 ";
    const int pick = Below(100);
    if (pick < 90) {
      Queue(kChoices[Below(kChoices.size())]);
    } else if (pick < 97) {
      queued_.push_back(AnySpecial());
    } else if (pick < 99) {
      Quit();
    } else {
      Break();
    }
  }

  void Quit() {
    const int how = Below(3);
    if (how == 2)
      queued_.push_back(KeyEvent::Key(SpecialKey::PageDown));  // its scan code is Q
    else
      Queue(how == 0 ? 'Q' : 'q');
  }
  void Break() { queued_.push_back(KeyEvent::BreakKey()); }

  long budget_;
  long total_ = 0;  ///< keys sent over every run
  Coverage& coverage_;
  const CalculatorSession* session_ = nullptr;
  std::mt19937_64 random_{kSeed};
  std::deque<KeyEvent> queued_;
};

TEST(SoakTest, LongRandomSessionKeepsEveryScreenSound) {
  Coverage coverage;
  RandomKeyboard keys(SoakKeys(), coverage);
  try {
    for (;;) {
      // Each run is a fresh start of the program.
      CalculatorSession session;
      Console console(keys);
      keys.Watch(session);
      keys.Restarted();
      int status = 0;
      try {
        status = RunCalculator(session, console);
      } catch (const ProgramEnd& end) {
        status = end.status;
      }
      keys.Ended(status, console.Screen());
      ++(status == kExitQuit ? coverage.quits : coverage.breaks);
    }
  } catch (const watch::KeysEnded&) {
  } catch (const watch::InvariantBroken& broken) {
    FAIL() << broken.what << "\n(seed " << kSeed << ")";
  }
  // The full session did what it is for: it ended both ways and ran values to the
  // extremes. A shorter one, as under the sanitizers or valgrind, need not reach them all.
  if (SoakKeys() < kFullSessionKeys) return;
  EXPECT_GT(coverage.quits, 0);
  EXPECT_GT(coverage.breaks, 0);
  EXPECT_GT(coverage.largestFrequency, 1e300);
  EXPECT_LT(coverage.smallestPower, 1e-100);
}

// Gains so large that the received power passes the largest double: the results panel
// showed "Inf" for the matched receiver power. Enable once the power is held finite.
TEST(SoakTest, HugeGainsShowNoInfinitePower) {
  ScriptedKeyboard keys;
  keys.Type("E");
  for (const char* value : {"10", "5", "10", "200", "150", "100", "1e160", "1e160", "1"})
    keys.Line(value);
  Console console(keys);
  CalculatorSession session;
  EXPECT_THROW(RunCalculator(session, console), ScriptEnded);
  EXPECT_TRUE(std::isfinite(session.results.powerPicowatts));
  EXPECT_EQ(watch::Shows(console.Screen().RowText(17), "inf"), std::string::npos)
      << console.Screen().RowTextTrimmed(17);
}

}  // namespace
