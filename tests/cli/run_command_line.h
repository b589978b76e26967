#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/byte_streams.h"
#include "cli/command_line.h"

namespace cli_test {

/// What one in-process run of the command line gave.
struct RunResult {
  int status = -1;
  std::string output;
  std::string messages;
};

/// Runs `kalpore2 ARGS...` on a string as standard input, as the program would; where it
/// opens the calculator, `openCalculator` stands in for it.
inline RunResult RunKalpore2(const std::vector<std::string>& args, std::string_view input = "",
                             std::function<int(const std::string&)> openCalculator = {}) {
  cli::StringSource source(input);
  cli::StringSink output, messages;
  cli::Io io{source, output, messages, -1, false, -1, std::move(openCalculator)};
  RunResult result;
  result.status = cli::RunCommandLine(args, io);
  result.output = output.Text();
  result.messages = messages.Text();
  return result;
}

/// The worked example's options: 10, 5, 10 km; 200 and 150 m; 100 MHz; gains 1; 100 W.
/// `changes` are pairs of an option and a value: an option of the example takes the
/// new value, any other is added.
inline std::vector<std::string> WorkedExample(const std::vector<std::string>& changes = {}) {
  std::vector<std::string> args{"compute", "--d1", "10",  "--d2",   "5",   "--d3",    "10", "--h1",
                                "200",     "--h2", "150", "--freq", "100", "--power", "100"};
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const auto found = std::find(args.begin(), args.end(), changes[i]);
    const bool withValue =
        i + 1 < changes.size() && changes[i].starts_with("--") && !changes[i + 1].starts_with("--");
    if (found != args.end() && withValue) {
      *(found + 1) = changes[++i];
    } else {
      args.push_back(changes[i]);
    }
  }
  return args;
}

/// The lines of a text, without their line ends.
inline std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

}  // namespace cli_test
