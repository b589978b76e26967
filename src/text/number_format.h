#pragma once

#include <string>

namespace text {

/// The width:decimals form of every number on the screen: rounded to `decimals`
/// places, fixed-point, a leading minus sign when negative, right-aligned with leading
/// blanks in `width` columns; a number that needs more columns is written in full.
///
/// Rounding is as people round what they typed: the value is first taken to 15
/// significant digits (what a double holds reliably), then halves go away from zero,
/// so 0.25 at one decimal shows 0.3 and 2.675 at two shows 2.68. Infinities and NaN
/// come out as a short word rather than digits.
std::string FormatNumber(double value, int width, int decimals);

}  // namespace text
