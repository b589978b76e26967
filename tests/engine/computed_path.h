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
  Field<RECORD> { #NAME, &RECORD::NAME }

using engine::Construction;
inline constexpr std::array kConstructionFields = {
    KALPORE2_FIELD(Construction, lambda),  KALPORE2_FIELD(Construction, l1),
    KALPORE2_FIELD(Construction, l2),      KALPORE2_FIELD(Construction, l3),
    KALPORE2_FIELD(Construction, d4),      KALPORE2_FIELD(Construction, d5),
    KALPORE2_FIELD(Construction, h3),      KALPORE2_FIELD(Construction, h4),
    KALPORE2_FIELD(Construction, h5),      KALPORE2_FIELD(Construction, h6),
    KALPORE2_FIELD(Construction, h7),      KALPORE2_FIELD(Construction, theta1),
    KALPORE2_FIELD(Construction, theta2),  KALPORE2_FIELD(Construction, theta3),
    KALPORE2_FIELD(Construction, theta4),  KALPORE2_FIELD(Construction, theta5),
    KALPORE2_FIELD(Construction, theta6),  KALPORE2_FIELD(Construction, theta7),
    KALPORE2_FIELD(Construction, theta9),  KALPORE2_FIELD(Construction, theta10),
    KALPORE2_FIELD(Construction, phi1),    KALPORE2_FIELD(Construction, phi2),
    KALPORE2_FIELD(Construction, v1),      KALPORE2_FIELD(Construction, v2),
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
