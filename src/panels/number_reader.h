#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"

/// The number that a blank-separated run of typed characters stands for, if it is one:
/// an optionally signed decimal number (digits with an optional decimal point, at least
/// one digit in all), then an optional exponent (E or e, an optional sign, at least one
/// digit). Anything else is not a number, and neither is a value beyond the largest
/// finite double; a value too small to represent reads as 0.
std::optional<double> ParseNumber(std::string_view run);

/// Reads the next run from the keyboard input stream: blanks, tabs and line ends are
/// skipped (an empty line is waited through), then the run up to the next one of them is
/// taken. What follows the run stays in the stream for the next read. Gives nothing when
/// the run is not a number.
std::optional<double> ReadNumber(Console& console);
