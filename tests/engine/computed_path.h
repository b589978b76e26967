#pragma once

// A path with its construction and its results side by side, and the fields of each by
// name, so that tests can walk every intermediate or every result.

#include <array>

#include "engine/compute.h"
#include "engine/construction.h"
#include "model/path_inputs.h"
#include "model/path_results.h"

namespace engine_test {

struct ComputedPath {
  PathInputs in;
  engine::Construction c;
  PathResults r;
};

inline ComputedPath Computed(const PathInputs& in) {
  return {in, engine::Construct(in), Compute(in)};
}

template <typename Record>
struct Field {
  const char* name;
  double Record::*member;
};

#define KALPORE2_FIELD(RECORD, NAME) \
  Field<RECORD> {                    \
#NAME, &RECORD::NAME             \
  }

using engine::Construction;
inline constexpr std::array kConstructionFields = {
    KALPORE2_FIELD(Construction, wavelengthMetres),
    KALPORE2_FIELD(Construction, legTxTop1Km),
    KALPORE2_FIELD(Construction, legTop1Top2Km),
    KALPORE2_FIELD(Construction, legTop2RxKm),
    KALPORE2_FIELD(Construction, chordTop1RxKm),
    KALPORE2_FIELD(Construction, chordTxTop2Km),
    KALPORE2_FIELD(Construction, topsDifferenceMetres),
    KALPORE2_FIELD(Construction, lineTxTop2AtTop1Metres),
    KALPORE2_FIELD(Construction, lineTop1RxAtTop2Metres),
    KALPORE2_FIELD(Construction, margin1Metres),
    KALPORE2_FIELD(Construction, margin2Metres),
    KALPORE2_FIELD(Construction, slopeTop1Top2),
    KALPORE2_FIELD(Construction, elevationTop2FromTx),
    KALPORE2_FIELD(Construction, elevationTop1FromRx),
    KALPORE2_FIELD(Construction, elevationTop2FromRx),
    KALPORE2_FIELD(Construction, top1VerticalToTx),
    KALPORE2_FIELD(Construction, top1VerticalToRx),
    KALPORE2_FIELD(Construction, top1RxToTop2),
    KALPORE2_FIELD(Construction, top2VerticalToTx),
    KALPORE2_FIELD(Construction, top2VerticalToRx),
    KALPORE2_FIELD(Construction, bendingAtTop1),
    KALPORE2_FIELD(Construction, bendingAtTop2),
    KALPORE2_FIELD(Construction, v1),
    KALPORE2_FIELD(Construction, v2),
};

/// The results that the results panel shows.
inline constexpr std::array kDisplayedFields = {
    KALPORE2_FIELD(PathResults, diffraction1Db),
    KALPORE2_FIELD(PathResults, diffraction2Db),
    KALPORE2_FIELD(PathResults, basicLossDb),
    KALPORE2_FIELD(PathResults, totalLossDb),
    KALPORE2_FIELD(PathResults, overallLossDb),
    KALPORE2_FIELD(PathResults, bendingAngle1Degrees),
    KALPORE2_FIELD(PathResults, bendingAngle2Degrees),
    KALPORE2_FIELD(PathResults, margin1Metres),
    KALPORE2_FIELD(PathResults, margin2Metres),
    KALPORE2_FIELD(PathResults, fieldMicrovoltsPerMetre),
    KALPORE2_FIELD(PathResults, powerPicowatts),
    KALPORE2_FIELD(PathResults, voltageMicrovolts),
};

/// Every numeric result.
inline constexpr std::array kResultFields = {
    KALPORE2_FIELD(PathResults, wavelengthMetres),
    KALPORE2_FIELD(PathResults, span1Km),
    KALPORE2_FIELD(PathResults, span2Km),
    KALPORE2_FIELD(PathResults, span3Km),
    KALPORE2_FIELD(PathResults, v1),
    KALPORE2_FIELD(PathResults, v2),
    KALPORE2_FIELD(PathResults, diffraction1Db),
    KALPORE2_FIELD(PathResults, diffraction2Db),
    KALPORE2_FIELD(PathResults, basicLossDb),
    KALPORE2_FIELD(PathResults, totalLossDb),
    KALPORE2_FIELD(PathResults, overallLossDb),
    KALPORE2_FIELD(PathResults, bendingAngle1Degrees),
    KALPORE2_FIELD(PathResults, bendingAngle2Degrees),
    KALPORE2_FIELD(PathResults, margin1Metres),
    KALPORE2_FIELD(PathResults, margin2Metres),
    KALPORE2_FIELD(PathResults, fieldMicrovoltsPerMetre),
    KALPORE2_FIELD(PathResults, powerPicowatts),
    KALPORE2_FIELD(PathResults, voltageMicrovolts),
};

#undef KALPORE2_FIELD

}  // namespace engine_test
