#include "methods/diffraction.h"

#include "methods/estimators.h"

namespace methods {

DiffractionEstimate EstimateDiffraction(Method method, const EdgePath& path) {
  const PathParameters parameters = ParametersOf(path);
  switch (method) {
    case Method::EpExact:
      return EstimateEpExact(parameters);
    case Method::EpLc:
      return EstimateEpLc(parameters);
    case Method::Deygout:
      return EstimateDeygout(parameters);
    case Method::P526:
      return EstimateP526(parameters);
    case Method::Vogler:
      return EstimateVogler(parameters);
  }
  return {};
}

}  // namespace methods
