#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "analysis/path_analysis.h"
#include "analysis/record_layout.h"
#include "model/path_inputs.h"
#include "python/result_arrays.h"

// The record of `kalpore2 batch` as arrays: the fields of the analysis layer's record, under
// its names and in its order, and the writing of paths' analyses into them. `corrected`
// becomes one flag field per input ("corrected.d1_km" ...), gathered into a dict by the
// caller.
namespace python {

class ComputeRecord {
 public:
  explicit ComputeRecord(const analysis::AnalysisOptions& options);

  const std::vector<FieldSpec>& Fields() const { return fields_; }

  /// Throws std::logic_error unless Write gives `probe` the values the layout gives it:
  /// the fields are taken straight from the analysis, for speed, and this keeps them the
  /// layout's. `arrays` has one row and this record's fields; it is used up.
  void Check(const analysis::RecordLayout& layout, const analysis::PathAnalysis& probe,
             ResultArrays& arrays) const;

  /// Writes every field of `outcomes[i]` at row `firstRow + i`: NaN, false or "" where it
  /// has none. Field by field over a few rows at a time, so that the writes to each array
  /// run on in order (and fill whole cache lines when they are streamed: end with
  /// EndStreaming). The rows' errors, few, are added to `errors`, for AddErrors.
  void Write(std::span<const analysis::PathAnalysis> outcomes, ResultArrays& arrays,
             std::size_t firstRow, std::vector<RowText>& errors) const;

  /// Gives `arrays` the errors that Write gathered, from any thread (under a lock: once
  /// for many rows).
  void AddErrors(ResultArrays& arrays, std::span<const RowText> errors) const;

 private:
  template <typename Member>
  struct Number {
    std::size_t field;
    Member member;
  };
  struct MethodNumber {
    std::size_t field, method;
    double (*get)(const analysis::MethodFigures&);
  };
  struct MethodFlag {
    std::size_t field, method;
  };

  /// Write for at most kMostRows outcomes.
  static constexpr std::size_t kMostRows = 64;
  void WriteFew(std::span<const analysis::PathAnalysis> outcomes, ResultArrays& arrays,
                std::size_t firstRow, std::vector<RowText>& errors) const;

  std::size_t Add(FieldKind kind);
  /// Gives the fields the names of the layout's.
  void NameAfter(const analysis::RecordLayout& layout);

  std::vector<FieldSpec> fields_;
  std::array<std::size_t, kInputFieldCount> inputFields_{}, correctedFields_{};
  std::vector<Number<double PathResults::*>> results_;
  std::size_t effective1_ = 0, effective2_ = 0, error_ = 0;
  bool analysed_ = false;
  std::vector<Number<double analysis::ExtraFigures::*>> clearances_;
  std::size_t verdict1_ = 0, verdict2_ = 0;
  std::vector<MethodNumber> methodNumbers_;
  std::vector<MethodFlag> methodNames_, methodLc_;
};

}  // namespace python
