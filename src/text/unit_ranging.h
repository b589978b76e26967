#pragma once

#include <string_view>

namespace text {

/// A result as the results panel shows it: the number in the unit chosen for its size,
/// its decimals, and the unit string written right after it. Unit strings start with
/// two blanks and are padded to a common length per quantity, so that one unit written
/// over another of the same quantity hides it.
struct RangedValue {
  double number;
  int decimals;
  std::string_view unit;
};

// Each range starts above its threshold (a value equal to a threshold stays in the
// lower range), and the range is chosen from the value before it is rounded.

/// Field strength, from micro-volts per metre up to volts per metre.
RangedValue RangeFieldStrength(double microVoltsPerMetre);
/// Power, from pico-watts up to milli-watts; there is no watts range.
RangedValue RangePower(double picoWatts);
/// Voltage, from micro-volts up to volts.
RangedValue RangeVoltage(double microVolts);

}  // namespace text
