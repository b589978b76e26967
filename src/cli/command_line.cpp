#include "cli/command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <csignal>
#include <memory>
#include <optional>
#include <set>

#include "cli/exit_status.h"
#include "cli/subcommand.h"
#include "text/number_text.h"
#include "text/visible_text.h"

namespace cli {

namespace {

constexpr const char* kProgram = "kalpore2";

// Every subcommand, in the order of the help. A new one adds its maker here.
using SubcommandMaker = std::unique_ptr<Subcommand> (*)(CLI::App&);
constexpr SubcommandMaker kSubcommands[] = {
    AddComputeCommand, AddBatchCommand,   AddProfileCommand,   AddSweepCommand,
    AddTerrainCommand, AddExtractCommand, AddCalculatorCommand};

// Messages quote outside text (option values, file names, cells): its control characters
// are shown as visible escapes, so that none reaches the terminal.
void SayFailure(Io& io, const std::string& message, const std::string& helpCommand) {
  std::string line = std::string(kProgram) + ": " + text::VisibleText(message);
  if (!helpCommand.empty()) line += " (see '" + helpCommand + " --help')";
  line += '\n';
  io.messages.Write(line);
  io.messages.Flush();
}

// The parser whose help applies: the named subcommand's, else the program's.
const CLI::App& NamedParser(const CLI::App& root,
                            const std::vector<std::unique_ptr<Subcommand>>& subcommands) {
  for (const auto& subcommand : subcommands)
    if (subcommand->Parser().parsed()) return subcommand->Parser();
  return root;
}

bool IsProgramOption(const std::string& arg) {
  return arg == "-h" || arg == "--help" || arg == "-V" || arg == "--version";
}

// What a word that the parser could not place is: an option it does not know, or a word
// where none belongs.
std::string Unexpected(const std::string& word, const char* asWhat) {
  if (word.size() > 1 && word.front() == '-') return "unknown option '" + word + "'";
  return std::string("unknown ") + asWhat + " '" + word + "'";
}

// A word that is an option's name rather than a value: it starts with '-', is more than
// that, and is not a number ("-30" is a height) nor starts as one ("-16.5,179.8" is a
// site), as the parser itself tells them apart.
bool LooksLikeOption(const std::string& word) {
  return word.size() > 1 && word.front() == '-' && !text::ReadNumberText(word) &&
         !std::isdigit(static_cast<unsigned char>(word[1]));
}

// Whether a word where a value is due is an option instead: a long option, or one of the
// subcommand's short ones. Any other word is the value, so that a bad one ("-12m") is
// named as the value it is.
bool TakesItsPlace(const CLI::App& parser, const std::string& word) {
  if (!LooksLikeOption(word)) return false;
  return word.starts_with("--") ||
         (word.size() == 2 && parser.get_option_no_throw(word) != nullptr);
}

// Whether an option takes one value and says so when given again, rather than gather
// the values (a list) or take the last.
bool TakesOneValue(const CLI::Option& option) {
  return option.get_items_expected_max() > 0 && option.get_expected_max() == 1 &&
         option.get_multi_option_policy() == CLI::MultiOptionPolicy::Throw;
}

// The first fault in how the words after the subcommand's name name its options: an
// option the subcommand does not know, one that takes a value without any (at the end,
// or with an option next), or one value given twice. The parser would take the next
// option as the value, or leave the unknown one aside and then say that a required
// option is missing, or say "At Most 1 required but received 2".
std::optional<std::string> OptionWordFault(const CLI::App& parser,
                                           const std::vector<std::string>& args) {
  std::set<const CLI::Option*> given;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--") return std::nullopt;  // only values follow
    if (!LooksLikeOption(word)) continue;
    const std::size_t equals = word.find('=');
    const bool attached = word.starts_with("--") ? equals != std::string::npos : word.size() > 2;
    const std::string name = word.starts_with("--") ? word.substr(0, equals) : word.substr(0, 2);
    const CLI::Option* option = parser.get_option_no_throw(name);
    if (option == nullptr) return "unknown option '" + name + "'";
    if (TakesOneValue(*option) && !given.insert(option).second)
      return name + " is given more than once";
    if (option->get_items_expected_max() == 0 || attached) continue;  // a flag, or "--d1=10"
    if (i + 1 == args.size() || TakesItsPlace(parser, args[i + 1])) return name + " needs a value";
    ++i;
  }
  return std::nullopt;
}

std::string HelpCommand(const CLI::App& parser) {
  return parser.get_parent() ? std::string(kProgram) + " " + parser.get_name() : kProgram;
}

}  // namespace

namespace {

int Run(const std::vector<std::string>& args, Io& io) {
  CLI::App root(
      "Radio-wave propagation over two successive obstructions. Without arguments, "
      "the interactive calculator; with them, one path or many from the command line.",
      kProgram);
  root.set_help_flag("-h,--help", "print this help and exit");
  root.set_version_flag("-V,--version", std::string(kProgram) + " " KALPORE2_VERSION,
                        "print the version and exit");
  root.require_subcommand(1);
  root.footer("Run 'kalpore2 COMMAND --help' for a command's options; 'man kalpore2' for more.");
  // The parsers are built in order up to the one that the first word names: building
  // every command's options took longer than computing a path. The program's help and
  // version, and a first word that names no command, have them all built.
  std::vector<std::unique_ptr<Subcommand>> subcommands;
  for (SubcommandMaker make : kSubcommands) {
    subcommands.push_back(make(root));
    const std::string& name = subcommands.back()->Parser().get_name();
    // Left over for a message of our own, which names the word as it was typed.
    root.get_subcommand(name)->allow_extras();
    if (!args.empty() && args.front() == name) break;
  }

  // A first word that names no subcommand is the likeliest slip: say so plainly.
  if (!args.empty() && !IsProgramOption(args.front()) &&
      !std::any_of(subcommands.begin(), subcommands.end(),
                   [&](const auto& s) { return s->Parser().get_name() == args.front(); })) {
    SayFailure(io, Unexpected(args.front(), "command"), kProgram);
    return ToInt(ExitStatus::kUsage);
  }

  if (!args.empty() && !IsProgramOption(args.front())) {
    for (const auto& subcommand : subcommands) {
      if (subcommand->Parser().get_name() != args.front()) continue;
      if (const std::optional<std::string> fault = OptionWordFault(subcommand->Parser(), args)) {
        SayFailure(io, *fault, HelpCommand(subcommand->Parser()));
        return ToInt(ExitStatus::kUsage);
      }
    }
  }

  std::vector<const char*> argv{kProgram};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  try {
    root.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    const CLI::App& parser = NamedParser(root, subcommands);
    io.output.Write(&parser == &root ? root.help() : parser.help(kProgram));
    io.output.Flush();
    return ToInt(ExitStatus::kOk);
  } catch (const CLI::CallForVersion& version) {
    io.output.Write(std::string(version.what()) + "\n");
    io.output.Flush();
    return ToInt(ExitStatus::kOk);
  } catch (const CLI::ParseError& error) {
    SayFailure(io, error.what(), HelpCommand(NamedParser(root, subcommands)));
    return ToInt(ExitStatus::kUsage);
  }

  for (const auto& subcommand : subcommands) {
    if (!subcommand->Parser().parsed()) continue;
    const std::vector<std::string> extras = subcommand->Parser().remaining();
    if (!extras.empty()) {
      SayFailure(io, Unexpected(extras.front(), "argument"), HelpCommand(subcommand->Parser()));
      return ToInt(ExitStatus::kUsage);
    }
    try {
      return ToInt(subcommand->Run(io));
    } catch (const RunFailure& failure) {
      const bool usage = failure.Status() == ExitStatus::kUsage;
      SayFailure(io, failure.what(), usage ? HelpCommand(subcommand->Parser()) : "");
      return ToInt(failure.Status());
    }
  }
  return ToInt(ExitStatus::kUsage);  // require_subcommand makes this unreachable
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, Io& io) {
  try {
    return Run(args, io);
  } catch (const RunFailure& failure) {  // writing the help or the version failed
    SayFailure(io, failure.what(), "");
    return ToInt(failure.Status());
  }
}

}  // namespace cli

int RunCommandLine(int argc, char** argv, std::function<int(const std::string&)> openCalculator) {
  cli::FdSource input(STDIN_FILENO);
  cli::FdSink output(STDOUT_FILENO);
  cli::FdSink messages(STDERR_FILENO, cli::FdSink::OnFailure::kDrop);
  cli::Io io{input,
             output,
             messages,
             STDIN_FILENO,
             ::isatty(STDERR_FILENO) == 1,
             STDOUT_FILENO,
             std::move(openCalculator)};
  try {
    return cli::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), io);
  } catch (const cli::ClosedPipe&) {
    // SIGPIPE was ignored where the program was started: end as it would have ended.
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
    return 128 + SIGPIPE;
  }
}
