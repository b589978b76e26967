// Runs the whole calculator on the screen model with keys decoded from the fuzzer's
// bytes, and checks after every key what must always hold (support/calculator_watch.h).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <span>
#include <string_view>

#include "app/main_loop.h"
#include "console/console.h"
#include "console/program_end.h"
#include "model/session.h"
#include "support/calculator_watch.h"
#include "support/typed_values.h"

namespace {

constexpr std::string_view kStepKeys = "1234567890[]";
constexpr int kSpecialKeys = 23;  // Up to F12, and Alt with a character
// Keeps every input quick: a results pass with huge values writes long numbers that
// wrap and scroll, and costs a fuzzer's instrumented build a tenth of a millisecond.
// fuzz/run.sh bounds the input at the most bytes these keys take, two for each.
constexpr long kMostKeys = 200;
constexpr int kLongestBurst = 16;  // presses of one step key held down

// Byte codes: 0x00-0x7F one character key; then 22 keys without a character; then one
// typed line per value shape, with Enter; then a step key held down for as many
// presses as the next byte says (1 to kLongestBurst), one code per step key and run
// length class; 0xFE Enter; 0xFF the break key.
constexpr unsigned kFirstSpecial = 0x80;
constexpr unsigned kFirstTypedValue = kFirstSpecial + kSpecialKeys;
constexpr unsigned kFirstBurst = kFirstTypedValue + watch::kTypedValues.size();
constexpr unsigned kEnterCode = 0xFE;
constexpr unsigned kBreakCode = 0xFF;
static_assert(kFirstBurst < kEnterCode);

class ByteKeyboard : public watch::WatchedKeyboard {
 public:
  ByteKeyboard(const std::uint8_t* data, std::size_t size) : data_(data, size) {}

 protected:
  KeyEvent Next(const ScreenModel&) override {
    if (pending_.empty()) Decode();
    const KeyEvent key = pending_.front();
    pending_.pop_front();
    return key;
  }

 private:
  void Decode() {
    if (position_ >= data_.size() || KeysSent() >= kMostKeys) throw watch::KeysEnded{};
    const unsigned code = data_[position_++];
    if (code < kFirstSpecial) {
      pending_.push_back(KeyEvent::Char(static_cast<char>(code)));
    } else if (code < kFirstTypedValue) {
      pending_.push_back(KeyEvent::Key(static_cast<SpecialKey>(code - kFirstSpecial)));
    } else if (code < kFirstBurst) {
      for (char c : watch::kTypedValues[code - kFirstTypedValue])
        pending_.push_back(KeyEvent::Char(c));
      pending_.push_back(KeyEvent::Char(13));
    } else if (code < kEnterCode) {
      const char key = kStepKeys[(code - kFirstBurst) % kStepKeys.size()];
      const int presses = position_ < data_.size() ? data_[position_++] % kLongestBurst + 1 : 1;
      for (int i = 0; i < presses; ++i) pending_.push_back(KeyEvent::Char(key));
    } else if (code == kEnterCode) {
      pending_.push_back(KeyEvent::Char(13));
    } else if (code == kBreakCode) {
      pending_.push_back(KeyEvent::BreakKey());
    }
  }

  std::span<const std::uint8_t> data_;
  std::size_t position_ = 0;
  std::deque<KeyEvent> pending_;
};

[[noreturn]] void Report(const watch::InvariantBroken& broken) {
  std::fprintf(stderr, "calculator_fuzzer: %s\n", broken.what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteKeyboard keys(data, size);
  Console console(keys);
  CalculatorSession session;
  std::optional<int> status;
  try {
    status = RunCalculator(session, console);
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const watch::KeysEnded&) {
  } catch (const watch::InvariantBroken& broken) {
    Report(broken);
  }
  if (!status) return 0;
  try {
    keys.Ended(*status, console.Screen());
  } catch (const watch::KeysEnded&) {
  } catch (const watch::InvariantBroken& broken) {
    Report(broken);
  }
  return 0;
}
