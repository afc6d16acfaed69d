// Statement processor: the entry checks and the dispatch of the 68 process
// cases to the statement and operator handlers.
#include "lang/process.h"

#include <cstring>

#include "core/exitsig.h"
#include "core/output.h"
#include "core/startup.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/typeout.h"
#include "lang/control.h"
#include "lang/instream.h"
#include "lang/parser.h"

namespace tavo {

int16_t opsym = 0;  // set by process, read by the clause and statement handlers

int16_t pop() {
    if (polindex < 0) error("polstack[] empty, cannot be popped");
    return polstack[polindex--];
}

// Operators that may run with an empty operand stack.
static bool mayrunalone(int16_t op) {
    switch (op) {
        case 29: case 31: case 33: case 56: case 61: case 62: case 63: case 67: case 71: case 77: case 78: case 79:
        case 85: case 86: case 87: case 88: case 89: case 91: case 92: case 97: case 101: case 103: case 110:
        case 111: case 113: case 114: case 115: case 116: case 117: case 119:
            return true;
        default:
            return false;
    }
}

static int16_t topoperand() { return polindex >= 0 ? polstack[polindex] : 0; }

// TYPE and PRINT (PRINT comes with the listing routines).
static void typecase() {
    for (int16_t i = 0; i <= polindex; ++i) {
        typeout(polstack[i]);
        freet(polstack[i]);
    }
    filedirsw = 0;
    polindex = -1;
    *nargs = 1;
}

// Ending a loop or do-file (97), or returning to top level (110).
static void endingcase() {
    emptyline();
    prompt = "* ";
    if (opsym == TTOPLEVEL) abandon(-2);
    if (forvar > 0) forpos = mtxsize;
    else eofsw = 1;
    fillbuf();
}

void process() {
    opsym = pop();
    if (polindex < 0 && coltokval[toknum] != 0 && !mayrunalone(opsym)) syntaxerr(7, "illegal statement");
    int16_t pcase = opswitch[opsym];
    if (pcase < 0 || pcase > 67) error("PROCESS: bad case number");
    switch (pcase) {
        case 0:
            error("unallowed process case");
        case 1:
            ++*nargs;
            return;
        case 6:
            typecase();
            return;
        case 14:
        case 35:
            return;
        case 16:
            doop(pop(), nullptr);
            return;
        case 17:
            ourexit(0);
        case 34:
            if (!(opstack[1] == TTYPE || opstack[1] == TPRINT || opstack[1] == TEDIT || opstack[1] == TDELETE))
                error("FILE or DIR can only occur in TYPE, PRINT or DELETE statement");
            filedirsw = (opsym == TFILE) ? 1 : 2;
            return;
        case 55:
            endingcase();
            return;
        default:
            (void)topoperand;
            error("unallowed process case");
    }
}

}  // namespace tavo
