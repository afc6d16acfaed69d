// Matrix and string built-in dispatch.
#include "lang/dispatch.h"

#include "core/output.h"
#include "core/subscript.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "graphs/graphs.h"
#include "lang/parser.h"
#include "lang/process.h"

namespace tavo {

void faops(int16_t p) {
    int16_t f = polstack[p];
    int16_t t = symtab[f].type;
    if (t == MATRIX || t == STRINGMATRIX || (t == UNKNOWN && symtab[f].name[0] != '.')) {
        matrixhandler(p, f);
        return;
    }
    error("%s is not a user-defined or builtin function", symtab[f].name);
}

void inop(int16_t top, int16_t statement) {
    switch (statement) {
        case 30: case 31: case 56: case 61: case 62: case 63: case 64: case 77: case 78: case 79: case 91: case 92:
        case 101: case 109: case 114: case 115: case 116:
            winidx = top;
            pop();
            return;
        default:
            error("the IN clause does not apply to this operator");
    }
}

}  // namespace tavo
