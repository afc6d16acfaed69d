// The built-ins of interpolation, contours, computational geometry and clustering, by code:
// one row per built-in, in the family of its code.
#include "geometry/builtins.h"

namespace tavo {

const builtintables geometrybuiltins = {"geometry", {}, {}, {}, {}, {}};

}  // namespace tavo
