// Data input.
#include "core/dataread.h"

#include "core/output.h"

namespace tavo {

// Each reader abandons its statement through error, so no caller gets a value back and kread's
// pointer argument stays unwritten.
int16_t matrixread(int16_t, int16_t, int16_t) { error("READ is not available yet"); }
int16_t mreadon(int16_t, int16_t, int16_t) { error("READON is not available yet"); }
double kread(int16_t, int16_t, int16_t, int16_t *) { error("KREAD is not available yet"); }
char *ksread() { error("KSREAD is not available yet"); }

}  // namespace tavo
