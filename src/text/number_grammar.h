#pragma once

#include <optional>
#include <string_view>

namespace text {

/// The number that a blank-separated run of typed characters stands for, if it is one:
/// an optionally signed decimal number (digits with an optional decimal point, at least
/// one digit in all), then an optional exponent (E or e, an optional sign, at least one
/// digit). Anything else is not a number, and neither is a value beyond the largest
/// finite double; a value too small to represent reads as 0. The prompts read by it,
/// and so do the command line's options and cells.
std::optional<double> ParseNumber(std::string_view run);

}  // namespace text
