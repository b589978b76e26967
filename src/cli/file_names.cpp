#include "cli/file_names.h"

namespace cli {

CLI::Validator NonEmptyFileName() {
  return CLI::Validator(
      [](const std::string& name) { return name.empty() ? std::string("an empty file name") : ""; },
      "");
}

}  // namespace cli
