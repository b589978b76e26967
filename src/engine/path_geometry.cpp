#include "engine/path_geometry.h"

namespace engine {

Construction Construct(const PathInputs& inputs) {
  return geometry::Build(inputs);
}

}  // namespace engine
