// Parser state: the one record of stacks and counters, its reset, and the
// pushes and pops with their limits checked.
#include "core/stacks.h"

#include "core/output.h"
#include "core/tokens.h"

namespace tavo {

// Keeps the parser's stacks as arrays with a top index, growing upward, inside one global record.
// resetparser must run before the first push of a statement, since it puts TSTART at the bottom of
// opstack and 1 in the base counter. The pushes test the limit before they write, and they and pop
// rely on error() not returning.
parserstate pstate = {{}, 0, {}, -1, {}, 1, {}, pstate.nargsstack, pstate.nargsstack, 0, 1, 0, 0, 0, 0, 0};

int16_t *rowtokval = nullptr;  // filled by the token-table loader
int16_t *coltokval = nullptr;
int16_t *opswitch = nullptr;

void pushop(int16_t tok) {
    if (opindex + 1 >= STACKSIZE) error("expression too complicated: more than %d operators", STACKSIZE - 1);
    opstack[++opindex] = tok;
}

void pushoperand(int16_t s) {
    if (polindex + 1 >= STACKSIZE) error("expression too complicated: more than %d operands", STACKSIZE - 1);
    polstack[++polindex] = s;
}

void pushargs(int16_t n) {
    if (nargs + 1 >= nargsstack + NARGSSIZE) error("expression too complicated: more than %d nested brackets", NARGSSIZE - 1);
    *++nargs = n;
}

void popargs() {
    // The base counter stays in place, so a surplus call changes neither nargs nor closedargs.
    if (nargs > bnargs) {
        closedargs = *nargs;
        --nargs;
    }
}

void resetparser() {
    ridx = 1;
    polindex = -1;
    opindex = 0;
    opstack[0] = TSTART;
    matifx = 0;
    nargs = bnargs = nargsstack;
    nargs[0] = 1;
    closedargs = 1;
    parensw = 0;
}

int16_t pop() {
    if (polindex < 0) error("polstack[] empty, cannot be popped");
    return polstack[polindex--];
}

int16_t pushresult(double v) {
    if (ridx + 1 >= STACKSIZE) error("expression too complicated: more than %d values pending (too deep a recursion?)", STACKSIZE - 1);
    // After a reset ridx is 1, so the first value lands in slot 2.
    resultstack[++ridx] = v;
    return ridx;
}

}  // namespace tavo
