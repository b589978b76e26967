// kalpore2.compute: every figure of `kalpore2 compute` for arrays of paths.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/input_names.h"
#include "analysis/method_choice.h"
#include "analysis/path_analysis.h"
#include "python/broadcast_inputs.h"
#include "python/compute_record.h"
#include "python/functions.h"
#include "python/option_words.h"
#include "python/parallel_rows.h"
#include "python/result_arrays.h"
#include "text/number_text.h"

namespace python {

namespace {

// --method and --k, read as the command line reads them.
analysis::AnalysisOptions ReadOptions(const std::string& method, const py::object& k) {
  analysis::AnalysisOptions options;
  const auto methods = analysis::MethodsNamed(method);
  if (!methods) RefuseWord("method", method, analysis::MethodWords());
  if (method != "screen") {
    options.methods = *methods;
    options.sideBySide = methods->size() > 1;
  }
  if (!k.is_none()) {
    if (!py::isinstance<py::float_>(k) && !py::isinstance<py::int_>(k))
      throw py::value_error("k: " + py::repr(k).cast<std::string>() + " is not a number");
    // As the command line quotes the text it was given, the value as Python writes it.
    const double factor = k.cast<double>();
    if (!(factor > 0) || !std::isfinite(factor))
      throw py::value_error("k: \"" + py::str(k).cast<std::string>() +
                            "\" is not a positive factor");
    options.kFactor = factor;
  }
  if (options.kFactor && options.methods.empty()) options.methods = {analysis::MethodChoice{}};
  return options;
}

// The reason given for a row whose input is NaN or infinite, as the command line gives it
// for a cell that is not a number: one text per input and kind, kept for the arrays.
const std::string& NotANumber(std::size_t input, double value) {
  static const auto kTexts = [] {
    std::array<std::array<std::string, 3>, kInputFieldCount> texts;
    for (std::size_t i = 0; i < kInputFieldCount; ++i) {
      const std::string name(analysis::kInputNames[i].column);
      texts[i] = {name + ": nan is not a number", name + ": inf is not a number",
                  name + ": -inf is not a number"};
    }
    return texts;
  }();
  return kTexts[input][std::isnan(value) ? 0 : value > 0 ? 1 : 2];
}

// The outcome of the path at the cursor, written over `outcome`.
void SolveRow(const BroadcastInputs::Cursor& cursor, const analysis::AnalysisOptions& options,
              analysis::PathAnalysis& outcome) {
  PathInputs entered;
  std::size_t bad = kInputFieldCount;
  for (std::size_t i = 0; i < kInputFieldCount; ++i) {
    entered.*MemberOf(static_cast<InputField>(i)) = cursor[i];
    if (bad == kInputFieldCount && !std::isfinite(cursor[i])) bad = i;
  }
  if (bad == kInputFieldCount) return analysis::AnalysePath(entered, options, outcome);
  // Inputs that cannot be read: nothing known but why (the inputs and results left in
  // `outcome` are those of an earlier row, marked as absent).
  outcome.hasInputs = false;
  outcome.corrections = {};
  outcome.hasResults = false;
  outcome.extra.reset();
  outcome.error = NotANumber(bad, cursor[bad]);
}

// Rows solved before their fields are written: enough that each array is written in runs.
constexpr std::size_t kTileRows = 32;

// Checks the record against the layout on the worked example, once for each kind of
// record asked for (a method word, with or without k). Runs with the GIL held.
void CheckOnce(const ComputeRecord& record, const std::string& method,
               const analysis::AnalysisOptions& options) {
  static std::set<std::pair<std::string, bool>> checked;
  if (!checked.emplace(method, options.kFactor.has_value()).second) return;
  const PathInputs workedExample{10, 5, 10, 200, 150, 100, 1, 1, 100};
  ResultArrays probe({1}, record.Fields());
  try {
    record.Check(analysis::BatchLayout(options), analysis::AnalysePath(workedExample, options),
                 probe);
  } catch (...) {
    checked.erase({method, options.kFactor.has_value()});
    throw;
  }
}

py::dict Compute(py::object d1Km, py::object d2Km, py::object d3Km, py::object h1Metres,
                 py::object h2Metres, py::object frequencyMhz, py::object txGain, py::object rxGain,
                 py::object powerWatts, const std::string& method, const py::object& k,
                 const py::object& threads) {
  const analysis::AnalysisOptions options = ReadOptions(method, k);
  const unsigned threadCount = ThreadCount(threads);
  const std::array<py::handle, kInputFieldCount> arguments{
      d1Km, d2Km, d3Km, h1Metres, h2Metres, frequencyMhz, txGain, rxGain, powerWatts};
  std::array<std::string_view, kInputFieldCount> names;
  for (std::size_t i = 0; i < kInputFieldCount; ++i) names[i] = analysis::kInputNames[i].column;
  const BroadcastInputs inputs(arguments, names);

  const ComputeRecord record(options);
  CheckOnce(record, method, options);
  ResultArrays arrays(inputs.Shape(), record.Fields());
  ForEachRowBlock(inputs.Size(), threadCount, [&](std::size_t begin, std::size_t end) {
    // The tile's outcomes are written over, row after row: none is made or cleared.
    std::vector<analysis::PathAnalysis> tile(kTileRows);
    std::vector<RowText> errors;
    BroadcastInputs::Cursor cursor(inputs, begin);
    for (std::size_t first = begin; first < end; first += kTileRows) {
      const std::size_t count = std::min(kTileRows, end - first);
      for (std::size_t i = 0; i < count; ++i, cursor.Next()) SolveRow(cursor, options, tile[i]);
      record.Write({tile.data(), count}, arrays, first, errors);
    }
    EndStreaming();
    record.AddErrors(arrays, errors);
  });

  // The nine flags of "corrected" as one dict, in the record's place of that field.
  py::dict result, corrected;
  constexpr std::string_view kCorrected = "corrected.";
  for (auto [name, array] : arrays.Release(threadCount)) {
    const std::string key = name.cast<std::string>();
    if (key.starts_with(kCorrected)) {
      if (corrected.empty()) result["corrected"] = corrected;
      corrected[py::str(key.substr(kCorrected.size()))] = array;
    } else {
      result[name] = array;
    }
  }
  return result;
}

// The docstring: what `kalpore2 compute --help` says, in Python's terms.
std::string ComputeHelp() {
  std::string help =
      "Every figure of `kalpore2 compute` for one path, or for arrays of paths at once.\n\n"
      "Each of the nine inputs is a number or an array (any shape, any real dtype);\n"
      "arrays broadcast against each other as NumPy broadcasts them.\n\n";
  for (const analysis::InputName& input : analysis::kInputNames) {
    std::string name(input.column);
    name.resize(10, ' ');
    help += "  " + name + std::string(input.help);
    if (!input.required) help += "; default " + text::Shortest(input.defaultValue);
    help += "\n";
  }
  help +=
      "  method    diffraction method: \"screen\" (the default, the calculator's own),\n"
      "            \"ep-exact\", \"ep-lc\", \"deygout\", \"p526\", \"vogler\" (exact), or\n"
      "            \"all\" side by side (each field's name then ends in _screen, _ep_lc ...)\n"
      "  k         effective Earth-radius factor (e.g. 1.333): raises each top by the\n"
      "            Earth's bulge; None: a flat Earth\n"
      "  threads   threads to compute on: None for every core, or a count\n\n"
      "Values outside the calculator's bounds are corrected as it corrects them; the\n"
      "result holds the values after correction and names the corrected ones.\n"
      "Every method but screen, and the Fresnel zones, take the wavelength c/f with\n"
      "c = 299 792 458 m/s; screen takes 300/f, as the interactive calculator does.\n\n"
      "Returns a dict of the command line's field names to arrays of the broadcast\n"
      "shape, with the same bits as `kalpore2 batch` writes: float64 for figures (NaN\n"
      "where a path has none), bool for flags (effective1, lc_applied ...), str objects\n"
      "for texts (method, verdict1, verdict2). \"corrected\" is a dict of input name to\n"
      "bool array, True where the bounds changed that input; \"error\" is \"\" for a good\n"
      "path, else why it has no results (a NaN or infinite input among them).\n\n"
      "Raises ValueError, with the command line's message, for an unknown method, a k\n"
      "that is not a positive number, an input that is not made of numbers, shapes\n"
      "that do not broadcast, or a thread count that is not positive.";
  return help;
}

// The argument of input `field`, named as the command line's column. The column names are
// literals, so the pointer lives as long as the module.
py::arg Argument(InputField field) {
  return py::arg(analysis::NameOf(field).column.data());
}

// The argument of an optional input, with its default.
py::arg_v ArgumentWithDefault(InputField field) {
  return Argument(field) = analysis::NameOf(field).defaultValue;
}

}  // namespace

void AddCompute(py::module_& module) {
  using F = InputField;
  module.def("compute", &Compute, Argument(F::D1), Argument(F::D2), Argument(F::D3),
             Argument(F::H1), Argument(F::H2), Argument(F::Frequency),
             ArgumentWithDefault(F::TxGain), ArgumentWithDefault(F::RxGain),
             ArgumentWithDefault(F::Power), py::arg("method") = "screen", py::arg("k") = py::none(),
             py::arg("threads") = py::none(), ComputeHelp().c_str());
}

}  // namespace python
