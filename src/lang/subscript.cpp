// Subscripts and submatrices: reading an element of a matrix or string matrix,
// or making the SUBMATRIX reference that an assignment fills.
#include "lang/subscript.h"

#include <cmath>

#include "core/memory.h"
#include "core/nodes.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/strarray.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/parser.h"
#include "lang/tokenizer.h"

namespace tavo {

// A subscript's value truncated toward zero, limited to the 32-bit range.
static int64_t subscriptvalue(double v) {
    // NaN fails both comparisons, so it gives 0 as well, which the range checks of a value read
    // refuse. 2.9 gives 2, and 0.9 gives 0.
    if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
    return int64_t(std::trunc(v));
}

int16_t matrixhandler(int16_t p, int16_t s) {
    int16_t code, idx;
    gettoken(&code, &idx);
    // Looking ahead must not consume the token: the next gettoken hands the same one out again.
    pushbacktoken(code, idx);
    int16_t n = *nargs;
    int16_t result;
    // An "=" makes a reference only with assignsw at 0 and opindex at 1; otherwise it compares,
    // and the element is read as a value.
    if (code == TLASSIGN || (code == TEQ && assignsw == 0 && opindex == 1)) {
        if (n < 1 || n > 2) error("matrices may have 1 or 2 subscripts only");
        int16_t r = make1by1mtx(polstack[p + 1]);
        freet(polstack[p + 1]);
        int16_t c;
        if (n == 2) {
            c = make1by1mtx(polstack[p + 2]);
            freet(polstack[p + 2]);
        } else {
            // A(i) stands for column 1 here, as in the value branch where j defaults to 1.
            c = make1by1mtx(onex);
        }
        // The node holds negated symbol indices, and rowcolop negates them again to reach the
        // index matrices. The subscripts are not checked against the bounds of s in this branch.
        int16_t node = mfillnode(int16_t(-s), int16_t(-r), int16_t(-c));
        result = putans(0, 0, nullptr, SUBMATRIX, node);
    } else {
        symentry &e = symtab[s];
        if (e.type == UNKNOWN) error("%s is undefined, a matrix or function was expected here", e.name);
        if (n < 1 || n > 2) error("matrices may have 1 or 2 subscripts only");
        int16_t si = polstack[p + 1], sj = n == 2 ? polstack[p + 2] : 0;
        if (!scalarck(si) || (sj && !scalarck(sj))) error("subscripts must be scalars");
        int64_t i = subscriptvalue(getscalar(si));
        int64_t j = sj ? subscriptvalue(getscalar(sj)) : 1;
        freet(si);
        if (sj) freet(sj);
        if (e.type == STRINGMATRIX) {
            auto *a = static_cast<StringArray *>(e.val.ptr);
            if (i < 1 || i > int64_t(a->rows) || j < 1 || j > int64_t(a->cols)) error("matrix subscript out of valid range");
            char *cell = nullptr;
            if (!StringArrayStrGet(a, uint32_t(i), uint32_t(j), &cell)) error("StringArrayStrGet failed in matrixhandler()");
            freet(s);
            result = putstring(0, 0, cell);
        } else {
            auto *m = static_cast<harray *>(e.val.ptr);
            if (i < 1 || i > m->rows || j < 1 || j > m->cols) error("matrix subscript out of valid range");
            double v = hel(m, i, j);
            // The element is already copied to v, so nothing reads the matrix after s is given up.
            freet(s);
            result = putscalar(0, 0, v);
        }
    }
    // The result takes the place of s, and lowering polindex drops the subscripts above it: with p
    // = 3 and two subscripts at 4 and 5, the stack ends at 3.
    polstack[p] = result;
    polindex = p;
    return result;
}

}  // namespace tavo
