// Feeds arbitrary bytes to `kalpore2 terrain -` as a CSV of profiles, every method side
// by side, on one thread and on three. Holds it to what must always hold: an ending of 0
// or 65 (every profile answered, the bad ones said so), one valid JSON object per
// profile holding every field, and the same output whatever the threads.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cli/byte_streams.h"
#include "cli/command_line.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "terrain_profile_fuzzer: %s\n", what);
  std::abort();
}

struct Run {
  int status = -1;
  std::string output;
};

Run Terrain(std::string_view input, const char* jobs) {
  cli::StringSource source(input);
  cli::StringSink output, messages;
  cli::Io io{source, output, messages, -1, false, -1, {}};
  Run run;
  run.status =
      cli::RunCommandLine({"terrain", "-", "--freq", "900", "--tx-height", "10", "--rx-height",
                           "15", "--method", "all", "--format", "json", "--jobs", jobs},
                          io);
  run.output = output.Text();
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const Run one = Terrain(input, "1");
  if (one.status != 0 && one.status != 65) Fail("an ending other than 0 or 65");
  std::size_t fields = 0;
  std::size_t start = 0;
  while (start < one.output.size()) {
    const std::size_t end = one.output.find('\n', start);
    if (end == std::string::npos) Fail("a record without its line end");
    const nlohmann::json record =
        nlohmann::json::parse(one.output.substr(start, end - start), nullptr, false);
    if (!record.is_object() || !record.contains("error") || !record.contains("path"))
      Fail("a record that is not an object with path and error");
    if (fields == 0) fields = record.size();
    if (record.size() != fields) Fail("records with different fields");
    start = end + 1;
  }
  if (Terrain(input, "3").output != one.output) Fail("three threads wrote otherwise than one");
  return 0;
}
