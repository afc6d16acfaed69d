// The distribution routines without a built-in name, called with the symbol
// indices of their operands.
#include "stats/distrib/further.h"

#include "core/operand.h"

namespace tavo {

double Bmultitd(int16_t x, int16_t nu, int16_t S) { return multitd(svalue(nu), mvalue(x), S ? mvalue(S) : nullptr); }

}  // namespace tavo
