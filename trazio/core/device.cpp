// TRAZIO device selection and library state.
#include "trazio/core/trazio.h"

namespace trazio {

static bool deviceopen = false;  // a device has been selected

void DFINISH(int) { deviceopen = false; }

}  // namespace trazio
