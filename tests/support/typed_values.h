#pragma once

#include <array>
#include <string_view>

namespace watch {

// Lines typed at the prompts, of every shape the reader meets: ordinary values, the
// extremes of a double, zero and negatives, values beyond its range, two values on one
// line, and text that is not a number.
inline constexpr std::array<std::string_view, 40> kTypedValues{{
    "10",
    "5",
    "200",
    "150",
    "100",
    "1",
    "0.5",
    "12 15",
    "1e300",
    "1.79e308",
    "1.7976931348623157e308",
    "-1.79e308",
    "1e308",
    "9e307",
    "1e-300",
    "4.9e-324",
    "2.2e-308",
    "-1e-300",
    "1e-320",
    "-5",
    "-20",
    "-1e300",
    "0",
    "-0",
    "+0.0",
    "0.001",
    "999.999",
    "1e3",
    "1e309",
    "-1e309",
    "1e99999",
    "abc",
    "1e",
    "--5",
    ".",
    "1,5",
    "12km",
    "+",
    "e5",
    "",
}};

}  // namespace watch
