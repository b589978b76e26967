#include "text/unit_ranging.h"

#include <array>
#include <span>

namespace text {

namespace {

/// One range of a ladder: values above `above` are divided by it and shown in `unit`.
/// The lowest range of each ladder takes every value up to the next threshold, zero and
/// negative ones included, unscaled: its `above` is only its divisor, 1.
struct Range {
  double above;
  int decimals;
  std::string_view unit;
};

constexpr std::array<Range, 3> kFieldStrength{{
    {1, 1, "  micro-volts/metre "},
    {1e3, 1, "  milli-volts/metre "},
    {1e6, 2, "  volts/metre       "},
}};

constexpr std::array<Range, 4> kPower{{
    {1, 2, "  pico-watts  "},
    {1e3, 2, "  nano-watts  "},
    {1e6, 2, "  micro-watts "},
    {1e9, 2, "  milli-watts "},
}};

constexpr std::array<Range, 3> kVoltage{{
    {1, 2, "  micro-volts "},
    {1e3, 2, "  milli-volts "},
    {1e6, 2, "  volts      "},
}};

RangedValue Ranged(double value, std::span<const Range> ladder) {
  const Range* chosen = &ladder.front();
  for (const Range& range : ladder.subspan(1))
    if (value > range.above) chosen = &range;
  return {value / chosen->above, chosen->decimals, chosen->unit};
}

}  // namespace

RangedValue RangeFieldStrength(double microVoltsPerMetre) {
  return Ranged(microVoltsPerMetre, kFieldStrength);
}
RangedValue RangePower(double picoWatts) {
  return Ranged(picoWatts, kPower);
}
RangedValue RangeVoltage(double microVolts) {
  return Ranged(microVolts, kVoltage);
}

}  // namespace text
