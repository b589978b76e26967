// kalpore2 calculator: the interactive calculator, opened on a path given by options.
#include "analysis/input_names.h"
#include "cli/calculator_keys.h"
#include "cli/path_options.h"
#include "cli/subcommand.h"

namespace cli {

namespace {

class CalculatorCommand : public Subcommand {
 public:
  explicit CalculatorCommand(CLI::App& root)
      : parser_(*root.add_subcommand(
            "calculator", "The interactive calculator, opened on the path the options give")) {
    parser_.set_help_flag("-h,--help", "print this help and exit");
    parser_.footer(
        "The values are entered as if typed at the calculator's prompts, each bounded as\n"
        "its prompt bounds it, and the results panel is shown. With no options, the bare\n"
        "calculator from its introduction, as 'kalpore2' alone.");
    AddPathOptions(parser_, paths_, false);
  }

  const CLI::App& Parser() const override { return parser_; }

  ExitStatus Run(Io& io) override {
    bool any = false;
    std::string missing;
    for (const analysis::InputName& input : analysis::kInputNames) {
      const bool given = paths_.options[static_cast<std::size_t>(input.field)]->count() > 0;
      any |= given;
      if (input.required && !given)
        missing += (missing.empty() ? "" : ", ") + std::string(input.option);
    }
    if (any && !missing.empty())
      throw RunFailure(ExitStatus::kUsage, "a path needs " + missing + " too");
    const std::string keys = any ? KeysTyping(ReadPathOptions(paths_)) : std::string();
    return static_cast<ExitStatus>(OpenCalculator(io, keys));
  }

 private:
  CLI::App& parser_;
  PathOptionTexts paths_;
};

}  // namespace

std::unique_ptr<Subcommand> AddCalculatorCommand(CLI::App& root) {
  return std::make_unique<CalculatorCommand>(root);
}

}  // namespace cli
