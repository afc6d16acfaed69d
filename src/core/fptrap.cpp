// Floating-point errors: the environment runs with exceptions masked and
// rounding to nearest; arithmetic results are checked against the IEEE flags.
#include "core/fptrap.h"

#include <cfenv>

namespace tavo {

int16_t nmathset = 0;  // set by mathset, cleared by mathrestore
uint32_t overflct = 0, zerodct = 0, invalidopct = 0, unknownct = 0;  // reset per statement
uint32_t matherrs = 0;  // counted by the guarded functions
uint32_t matherrmaxpos = 0;  // counted by the guarded functions; read by FIT's model evaluation
uint32_t nflterrs = 0;  // MATHEX, copied by the command loop before each statement
bool mathtrial = false;     // set and cleared around a block by builtinelements
bool mathtrialhit = false;  // set by TavoMathErr and fprepair during a trial, read by builtinelements
bool mathtrialerror = false;  // set by error during a trial, read and cleared by builtinelements

static fenv_t ctl0;  // environment as found when first armed

void mathset(int /*roundsw*/) {
    if (!nmathset) fegetenv(&ctl0);
    fesetround(FE_TONEAREST);
    feclearexcept(FE_ALL_EXCEPT);
    nmathset = 1;
}

void mathrestore() {
    if (!nmathset) return;
    fesetenv(&ctl0);
    nmathset = 0;
}

void zeroerrcts() {
    overflct = zerodct = invalidopct = unknownct = 0;
    matherrs = matherrmaxpos = 0;
    mathtrial = mathtrialerror = false;
}

}  // namespace tavo
