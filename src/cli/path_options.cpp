#include "cli/path_options.h"

#include "analysis/input_names.h"
#include "cli/exit_status.h"
#include "text/number_text.h"

namespace cli {

using analysis::InputName;
using analysis::kInputNames;

void AddPathOptions(CLI::App& command, PathOptionTexts& texts, bool requireThem) {
  for (const InputName& input : kInputNames) {
    std::string& text = texts.texts[static_cast<std::size_t>(input.field)];
    CLI::Option* option =
        command.add_option(std::string(input.option), text, std::string(input.help))
            ->type_name(std::string(input.unit));
    texts.options[static_cast<std::size_t>(input.field)] = option;
    if (input.required) {
      if (requireThem) option->required();
    } else {
      text = text::Shortest(input.defaultValue);
      option->default_str(text);
    }
  }
}

PathInputs ReadPathOptions(const PathOptionTexts& texts) {
  PathInputs inputs;
  for (const InputName& input : kInputNames) {
    const std::string& text = texts.texts[static_cast<std::size_t>(input.field)];
    const std::optional<double> number = text::ReadNumberText(text);
    if (!number)
      throw RunFailure(ExitStatus::kUsage,
                       std::string(input.option) + ": \"" + text + "\" is not a number");
    inputs.*MemberOf(input.field) = *number;
  }
  return inputs;
}

}  // namespace cli
