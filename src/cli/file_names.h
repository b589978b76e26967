#pragma once

#include <CLI/CLI.hpp>

namespace cli {

/// Refuses an empty file name, which would otherwise stand for standard input or output
/// and hide an unset shell variable.
CLI::Validator NonEmptyFileName();

}  // namespace cli
