#pragma once

#include <string>
#include <string_view>

namespace text {

/// Text from outside (an environment variable, a file name) made safe to put in a
/// message for the terminal: every byte outside printable ASCII, and the backslash that
/// would make the result ambiguous, is written as a visible escape (\x1b, \\), so that
/// no control sequence reaches the terminal.
std::string VisibleText(std::string_view text);

}  // namespace text
