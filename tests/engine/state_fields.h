#pragma once

// The fields of the calculator state by name, so that tests can walk all entered or all
// derived quantities.

#include <array>

#include "app/calculator_state.h"

namespace engine_test {

struct Field {
  const char* name;
  double CalculatorState::*member;
};

#define KALPORE2_FIELD(NAME)      \
  Field {                         \
#NAME, &CalculatorState::NAME \
  }

inline constexpr std::array kEnteredFields = {
    KALPORE2_FIELD(D1), KALPORE2_FIELD(D2), KALPORE2_FIELD(D3),
    KALPORE2_FIELD(H1), KALPORE2_FIELD(H2), KALPORE2_FIELD(F),
    KALPORE2_FIELD(GT), KALPORE2_FIELD(GR), KALPORE2_FIELD(WATTS),
};

inline constexpr std::array kDerivedFields = {
    KALPORE2_FIELD(LAMBDA), KALPORE2_FIELD(L1),     KALPORE2_FIELD(L2),     KALPORE2_FIELD(L3),
    KALPORE2_FIELD(D4),     KALPORE2_FIELD(D5),     KALPORE2_FIELD(H3),     KALPORE2_FIELD(H4),
    KALPORE2_FIELD(H5),     KALPORE2_FIELD(H6),     KALPORE2_FIELD(H7),     KALPORE2_FIELD(THETA1),
    KALPORE2_FIELD(THETA2), KALPORE2_FIELD(THETA3), KALPORE2_FIELD(THETA4), KALPORE2_FIELD(THETA5),
    KALPORE2_FIELD(THETA6), KALPORE2_FIELD(THETA7), KALPORE2_FIELD(THETA9), KALPORE2_FIELD(THETA10),
    KALPORE2_FIELD(PHI1),   KALPORE2_FIELD(PHI2),   KALPORE2_FIELD(V1),     KALPORE2_FIELD(V2),
    KALPORE2_FIELD(DB1),    KALPORE2_FIELD(DB2),    KALPORE2_FIELD(DB3),    KALPORE2_FIELD(DB4),
    KALPORE2_FIELD(DB5),    KALPORE2_FIELD(FS),     KALPORE2_FIELD(PIN),    KALPORE2_FIELD(VIN),
};

/// The fields that the results panel shows.
inline constexpr std::array kDisplayedFields = {
    KALPORE2_FIELD(DB1), KALPORE2_FIELD(DB2),  KALPORE2_FIELD(DB3),  KALPORE2_FIELD(DB4),
    KALPORE2_FIELD(DB5), KALPORE2_FIELD(PHI1), KALPORE2_FIELD(PHI2), KALPORE2_FIELD(H5),
    KALPORE2_FIELD(H6),  KALPORE2_FIELD(FS),   KALPORE2_FIELD(PIN),  KALPORE2_FIELD(VIN),
};

#undef KALPORE2_FIELD

/// A state holding the nine entered parameters and nothing else.
inline CalculatorState Path(double d1, double d2, double d3, double h1, double h2, double f,
                            double gt = 1, double gr = 1, double watts = 100) {
  CalculatorState s;
  s.D1 = d1;
  s.D2 = d2;
  s.D3 = d3;
  s.H1 = h1;
  s.H2 = h2;
  s.F = f;
  s.GT = gt;
  s.GR = gr;
  s.WATTS = watts;
  return s;
}

}  // namespace engine_test
