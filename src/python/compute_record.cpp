#include "python/compute_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>

#include "analysis/input_names.h"

namespace python {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double OrNaN(const std::optional<double>& value) {
  return value ? *value : kNaN;
}

// out[i] = number(i) for i below count, streamed or not.
template <typename Number>
void CopyColumn(double* out, std::size_t count, bool streaming, Number number) {
  if (streaming) {
    for (std::size_t i = 0; i < count; ++i) StreamNumber(out + i, number(i));
  } else {
    for (std::size_t i = 0; i < count; ++i) out[i] = number(i);
  }
}

// out[i] = number(i), or NaN where known(i) is false, for i below count; when `allKnown`
// (the usual tile) without a test.
template <typename Number, typename Known>
void WriteColumn(double* out, std::size_t count, bool streaming, bool allKnown, Number number,
                 Known known) {
  if (allKnown) return CopyColumn(out, count, streaming, number);
  CopyColumn(out, count, streaming, [&](std::size_t i) { return known(i) ? number(i) : kNaN; });
}

[[noreturn]] void Differs(const std::string& what) {
  throw std::logic_error("the module's record differs from the command line's: " + what);
}

}  // namespace

std::size_t ComputeRecord::Add(FieldKind kind) {
  fields_.push_back({{}, kind});
  return fields_.size() - 1;
}

ComputeRecord::ComputeRecord(const analysis::AnalysisOptions& options)
    : analysed_(options.Active()) {
  using R = PathResults;
  using A = analysis::ExtraFigures;
  for (const analysis::InputName& input : analysis::kInputNames)
    inputFields_[static_cast<std::size_t>(input.field)] = Add(FieldKind::kNumber);
  for (const analysis::InputName& input : analysis::kInputNames)
    correctedFields_[static_cast<std::size_t>(input.field)] = Add(FieldKind::kBoolean);
  // The screen's geometry, from `wavelength_m` to `v2`.
  results_.push_back({Add(FieldKind::kNumber), &R::wavelengthMetres});
  results_.push_back({Add(FieldKind::kNumber), &R::margin1Metres});
  results_.push_back({Add(FieldKind::kNumber), &R::margin2Metres});
  effective1_ = Add(FieldKind::kBoolean);
  effective2_ = Add(FieldKind::kBoolean);
  results_.push_back({Add(FieldKind::kNumber), &R::bendingAngle1Degrees});
  results_.push_back({Add(FieldKind::kNumber), &R::bendingAngle2Degrees});
  results_.push_back({Add(FieldKind::kNumber), &R::v1});
  results_.push_back({Add(FieldKind::kNumber), &R::v2});
  if (!analysed_) {
    results_.push_back({Add(FieldKind::kNumber), &R::diffraction1Db});
    results_.push_back({Add(FieldKind::kNumber), &R::diffraction2Db});
    results_.push_back({Add(FieldKind::kNumber), &R::basicLossDb});
    results_.push_back({Add(FieldKind::kNumber), &R::totalLossDb});
    results_.push_back({Add(FieldKind::kNumber), &R::overallLossDb});
    results_.push_back({Add(FieldKind::kNumber), &R::fieldMicrovoltsPerMetre});
    results_.push_back({Add(FieldKind::kNumber), &R::powerPicowatts});
    results_.push_back({Add(FieldKind::kNumber), &R::voltageMicrovolts});
  } else {
    clearances_.push_back({Add(FieldKind::kNumber), &A::bulge1Metres});
    clearances_.push_back({Add(FieldKind::kNumber), &A::bulge2Metres});
    clearances_.push_back({Add(FieldKind::kNumber), &A::fresnel1Metres});
    clearances_.push_back({Add(FieldKind::kNumber), &A::fresnel2Metres});
    clearances_.push_back({Add(FieldKind::kNumber), &A::clearance1});
    clearances_.push_back({Add(FieldKind::kNumber), &A::clearance2});
    verdict1_ = Add(FieldKind::kText);
    verdict2_ = Add(FieldKind::kText);
    results_.push_back({Add(FieldKind::kNumber), &R::fieldMicrovoltsPerMetre});
    using F = analysis::MethodFigures;
    for (std::size_t m = 0; m < options.methods.size(); ++m) {
      const auto number = [&](double (*get)(const F&)) {
        methodNumbers_.push_back({Add(FieldKind::kNumber), m, get});
      };
      methodNames_.push_back({Add(FieldKind::kText), m});
      number([](const F& f) { return OrNaN(f.edge1Db); });
      number([](const F& f) { return OrNaN(f.edge2Db); });
      number([](const F& f) { return f.diffractionDb; });
      methodLc_.push_back({Add(FieldKind::kBoolean), m});
      number([](const F& f) { return f.basicLossDb; });
      number([](const F& f) { return f.totalLossDb; });
      number([](const F& f) { return f.overallLossDb; });
      number([](const F& f) { return f.powerPicowatts; });
      number([](const F& f) { return f.voltageMicrovolts; });
    }
  }
  error_ = Add(FieldKind::kRareText);
  NameAfter(analysis::BatchLayout(options));
}

void ComputeRecord::NameAfter(const analysis::RecordLayout& layout) {
  // The fields above are the layout's in its order, but for the nine flags in the place
  // of `corrected`: they take its names; the flags are named after their inputs.
  if (layout.size() + kInputFieldCount - 1 != fields_.size()) Differs("the number of fields");
  std::size_t field = 0;
  for (const analysis::Column& column : layout) {
    if (column.name == "corrected") {
      if (field != correctedFields_[0]) Differs("the place of corrected");
      for (const analysis::InputName& input : analysis::kInputNames)
        fields_[field++].name = "corrected." + std::string(input.column);
    } else {
      fields_[field++].name = column.name;
    }
  }
}

void ComputeRecord::Check(const analysis::RecordLayout& layout, const analysis::PathAnalysis& probe,
                          ResultArrays& arrays) const {
  // What Write gives `probe` at row 0 of `arrays`, field by field against the layout's own
  // values of it.
  std::vector<RowText> errors;
  Write({&probe, 1}, arrays, 0, errors);
  AddErrors(arrays, errors);
  const py::dict written = arrays.Release();
  using Kind = analysis::Cell::Kind;
  std::size_t field = 0;
  for (const analysis::NamedValue& value : analysis::RecordValues(layout, probe)) {
    if (value.name == "corrected") {
      field += kInputFieldCount;
      continue;
    }
    const py::object ours = written[py::str(fields_[field].name)].attr("item")(0);
    bool same = false;
    switch (fields_[field].kind) {
      case FieldKind::kNumber: {
        const double number = ours.cast<double>();
        same = value.kind == Kind::kNumber ? std::memcmp(&number, &value.number, sizeof number) == 0
                                           : value.kind == Kind::kEmpty && std::isnan(number);
        break;
      }
      case FieldKind::kBoolean:
        same = value.kind == Kind::kBoolean && ours.cast<bool>() == value.flag;
        break;
      case FieldKind::kText:
      case FieldKind::kRareText:
        same = value.kind == Kind::kText && ours.cast<std::string>() == value.text;
        break;
    }
    if (!same) Differs(fields_[field].name);
    ++field;
  }
}

void ComputeRecord::Write(std::span<const analysis::PathAnalysis> outcomes, ResultArrays& arrays,
                          std::size_t firstRow, std::vector<RowText>& errors) const {
  for (std::size_t done = 0; done < outcomes.size(); done += kMostRows)
    WriteFew(outcomes.subspan(done, std::min(kMostRows, outcomes.size() - done)), arrays,
             firstRow + done, errors);
}

void ComputeRecord::AddErrors(ResultArrays& arrays, std::span<const RowText> errors) const {
  if (!errors.empty()) arrays.AddRareTexts(error_, errors);
}

void ComputeRecord::WriteFew(std::span<const analysis::PathAnalysis> outcomes, ResultArrays& arrays,
                             std::size_t firstRow, std::vector<RowText>& errors) const {
  // Calls write(field's row, outcome) for each outcome, the rows in order.
  const auto each = [&](auto write) {
    for (std::size_t i = 0; i < outcomes.size(); ++i) write(firstRow + i, outcomes[i]);
  };
  using O = analysis::PathAnalysis;
  const std::size_t count = outcomes.size();
  // A row without inputs or results (few) gives NaN and no effective top, chosen in the
  // same loops: written afterwards, over lines already streamed to memory, each would be
  // read back first.
  const bool streaming = arrays.Streaming();
  bool allAnalysed = true;  // then every row has inputs too
  for (const O& o : outcomes) allAnalysed = allAnalysed && o.hasResults;
  const auto hasInputs = [&](std::size_t i) { return outcomes[i].hasInputs; };
  const auto hasResults = [&](std::size_t i) { return outcomes[i].hasResults; };
  for (std::size_t input = 0; input < kInputFieldCount; ++input) {
    const auto member = MemberOf(static_cast<InputField>(input));
    double* out = arrays.Numbers(inputFields_[input]) + firstRow;
    WriteColumn(
        out, count, streaming, allAnalysed,
        [&](std::size_t i) { return outcomes[i].inputs.*member; }, hasInputs);
    bool* corrected = arrays.Booleans(correctedFields_[input]) + firstRow;
    // The flag made in a register: through Has, GCC stores the shifted bits and masks
    // them in memory.
    const unsigned bit = 1U << input;
    for (std::size_t i = 0; i < count; ++i)
      corrected[i] = (outcomes[i].corrections.changed & bit) != 0;
  }
  for (const auto& result : results_) {
    double* out = arrays.Numbers(result.field) + firstRow;
    WriteColumn(
        out, count, streaming, allAnalysed,
        [&](std::size_t i) { return outcomes[i].results.*result.member; }, hasResults);
  }
  bool* effective1 = arrays.Booleans(effective1_) + firstRow;
  bool* effective2 = arrays.Booleans(effective2_) + firstRow;
  for (std::size_t i = 0; i < count; ++i) {
    effective1[i] = outcomes[i].hasResults && outcomes[i].results.FirstEffective();
    effective2[i] = outcomes[i].hasResults && outcomes[i].results.SecondEffective();
  }
  each([&](std::size_t row, const O& o) {
    if (!o.error.empty()) errors.push_back({row, o.error});
  });
  if (!analysed_) return;

  // The analysis of a path with results; none for any other.
  const auto analysis = [](const O& o) { return o.hasResults && o.extra ? &*o.extra : nullptr; };
  for (const auto& clearance : clearances_)
    each([&](std::size_t row, const O& o) {
      const analysis::ExtraFigures* a = analysis(o);
      arrays.SetNumber(clearance.field, row, a ? a->*clearance.member : kNaN);
    });
  each([&](std::size_t row, const O& o) {
    const analysis::ExtraFigures* a = analysis(o);
    arrays.SetText(verdict1_, row, a ? methods::NameOf(a->verdict1) : "");
    arrays.SetText(verdict2_, row, a ? methods::NameOf(a->verdict2) : "");
  });
  for (const MethodNumber& n : methodNumbers_)
    each([&](std::size_t row, const O& o) {
      const analysis::ExtraFigures* a = analysis(o);
      arrays.SetNumber(n.field, row, a ? n.get(a->methods[n.method]) : kNaN);
    });
  for (const MethodFlag& f : methodNames_)
    each([&](std::size_t row, const O& o) {
      const analysis::ExtraFigures* a = analysis(o);
      arrays.SetText(f.field, row, a ? a->methods[f.method].choice.Name() : "");
    });
  for (const MethodFlag& f : methodLc_)
    each([&](std::size_t row, const O& o) {
      const analysis::ExtraFigures* a = analysis(o);
      arrays.SetBoolean(f.field, row, a && a->methods[f.method].spacingCorrectionApplied);
    });
}

}  // namespace python
