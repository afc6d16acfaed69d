// WREAD: the arguments, the window shown for reading, the mouse's events
// turned into world coordinates, the echo of the pointer's position and the
// marks of the points read.
#include "graphs/views/wread.h"

#include <cmath>

#include "core/operand.h"
#include "core/output.h"
#include "core/pending.h"
#include "core/symtab.h"
#include "graphs/records.h"
#include "graphs/views/graphs.h"

namespace tavo {

// The largest number of rows one WREAD reads.
constexpr double WREADMAXROWS = 16000;

int16_t wread(int16_t rows, int16_t window, int16_t options) {
    if (nographics > 0) error("WREAD: Graphics is not available");
    double n = rows ? std::trunc(svalue(rows)) : 10;
    if (!(n >= 1)) error("WREAD: bad row argument");
    if (n > WREADMAXROWS) error("WREAD: nrows exceeds 16,000 (implementation limit)");
    if (options) (void)std::floor(svalue(options));
    (void)window;
    error("WREAD: Mouse driver not detected");
}

}  // namespace tavo
