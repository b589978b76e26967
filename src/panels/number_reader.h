#pragma once

#include <optional>

#include "console/console.h"

/// Reads the next run from the keyboard input stream: blanks, tabs and line ends are
/// skipped (an empty line is waited through), then the run up to the next one of them is
/// taken. What follows the run stays in the stream for the next read. Gives nothing when
/// the run is not a number (text::ParseNumber).
std::optional<double> ReadNumber(Console& console);
