#pragma once

#include <array>
#include <string_view>

#include "model/path_inputs.h"

namespace analysis {

/// What the command line calls each input: its CSV column and JSON key, its option,
/// its unit in the help, and its default when it is optional.
struct InputName {
  InputField field;
  std::string_view column;  ///< "d1_km"
  std::string_view option;  ///< "--d1"
  std::string_view unit;    ///< "KM", the option's value in the help
  std::string_view help;    ///< what it is, for --help
  bool required;
  double defaultValue;  ///< when not required
};

/// The nine inputs in the order of InputField.
extern const std::array<InputName, kInputFieldCount> kInputNames;

/// The name of one input.
const InputName& NameOf(InputField field);

/// The inputs in the order in which the bounds correct them: D2 after the heights,
/// since its least value depends on them. The `corrected` field lists them so.
extern const std::array<InputField, kInputFieldCount> kCorrectionOrder;

}  // namespace analysis
