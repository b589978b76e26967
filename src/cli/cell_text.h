#pragma once

#include <string>
#include <string_view>

// How the CSV readers of the command line take header names and quote bad cells.
namespace cli {

/// A header name with blanks and tabs around it dropped, in lower case: the form in
/// which columns are matched.
std::string NormalisedName(std::string_view name);

/// A cell as a message quotes it: in double quotes, cut after 60 bytes with "...".
std::string QuotedCell(std::string_view text);

}  // namespace cli
