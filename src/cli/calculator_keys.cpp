#include "cli/calculator_keys.h"

#include "analysis/input_names.h"
#include "cli/exit_status.h"
#include "cli/run_context.h"
#include "text/number_text.h"

namespace cli {

namespace {

constexpr char kEnterData = 'E';  // the introduction's key for entering the data
constexpr char kEnter = 13;

}  // namespace

std::string KeysTyping(const PathInputs& inputs) {
  std::string keys(1, kEnterData);
  for (const analysis::InputName& input : analysis::kInputNames) {
    keys += text::Shortest(inputs.*MemberOf(input.field));
    keys += kEnter;
  }
  return keys;
}

int OpenCalculator(Io& io, const std::string& typedAhead) {
  if (!io.openCalculator)
    throw RunFailure(ExitStatus::kUsage, "the calculator cannot be opened from here");
  io.output.Flush();
  return io.openCalculator(typedAhead);
}

}  // namespace cli
