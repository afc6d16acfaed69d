// ROW and COL selection: values are new matrices; in a reference context the
// selection becomes (or extends) a SUBMATRIX reference for assignment or DELETE.
#include "lang/rowcol.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/memory.h"
#include "core/nodes.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/parser.h"
#include "lang/process.h"
#include "lang/tokenizer.h"

namespace tavo {

// The indices of an index vector: its first rows elements, truncated.
static std::vector<int64_t> indices(int16_t v) {
    auto *m = static_cast<harray *>(symtab[v].val.ptr);
    std::vector<int64_t> out;
    for (int32_t k = 1; k <= m->rows && k <= hcount(m); ++k) {
        double x = hslots(m)[k];
        out.push_back((x > -9e18 && x < 9e18) ? int64_t(std::trunc(x)) : 0);
    }
    return out;
}

void rowcolop(int16_t top, int16_t second) {
    if (opsym != TROW && opsym != TCOL) return;
    bool isrow = opsym == TROW;
    pop();
    pop();
    // ROW and COL are reduced when the token after their index arrives: that
    // token (in hand) decides whether the selection is a reference
    int16_t code = toknum;
    bool reference = code == TLASSIGN || code == TROW || code == TCOL ||
                     (code == TEQ && assignsw == 0 && opindex == 0) || opstack[1] == TDELETE;
    int16_t vec = top, ms = second;
    if (symtab[vec].type != MATRIX) error("can't apply %s to this type", isrow ? "ROW" : "COL");
    int16_t mt = symtab[ms].type;
    if (mt == SUBMATRIX) {
        trinode &node = trinodes[-symtab[ms].link];
        if ((isrow ? node.left : node.right) != 0) error("a too complicated ROW/COL expression");
        if (reference) {
            (isrow ? node.left : node.right) = int16_t(-vec);
            pushoperand(ms);
            return;
        }
        int16_t base = int16_t(-node.op);
        // the reference was made for a name that holds no matrix (N ROW 1 COL 1
        // of an undefined N): as a value it is refused like ROW alone
        if (symtab[base].type != MATRIX) {
            if (symtab[base].type == UNKNOWN) error("submatrix references non-existent matrix");
            error("can't apply %s to this type", isrow ? "ROW" : "COL");
        }
        const char *name = symtab[base].name;
        harray *m = matrixof(base);
        std::vector<int64_t> rows = indices(isrow ? vec : int16_t(-node.left));
        std::vector<int64_t> cols = indices(isrow ? int16_t(-node.right) : vec);
        harray *r = allocharray(int64_t(rows.size()), int64_t(cols.size()));
        harrayptr guard(r);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] < 1 || rows[i] > m->rows) {
                if (isrow) error("illegal row index in submatrix");
                error("matrix %s does not have row %ld", name, long(rows[i]));
            }
            for (size_t j = 0; j < cols.size(); ++j) {
                if (cols[j] < 1 || cols[j] > m->cols) {
                    if (isrow) error("illegal column index in submatrix");
                    error("matrix %s does not have col %ld", name, long(cols[j]));
                }
                hel(r, int64_t(i) + 1, int64_t(j) + 1) = hel(m, rows[i], cols[j]);
            }
        }
        freet(isrow ? int16_t(-node.right) : int16_t(-node.left));
        freet(vec);
        pushoperand(putmatrix(0, 0, guard.release()));
        return;
    }
    if (mt != MATRIX && mt != UNKNOWN) error("can't apply %s to this type", isrow ? "ROW" : "COL");
    if (reference) {
        int16_t node = isrow ? mfillnode(int16_t(-ms), int16_t(-vec), 0) : mfillnode(int16_t(-ms), 0, int16_t(-vec));
        pushoperand(putans(0, 0, nullptr, SUBMATRIX, node));
        return;
    }
    if (mt == UNKNOWN) {
        if (isrow) error("submatrix references non-existent matrix");
        error("%s is not a matrix", symtab[ms].name);
    }
    harray *m = matrixof(ms);
    std::vector<int64_t> ix = indices(vec);
    harray *r = isrow ? allocharray(int64_t(ix.size()), m->cols) : allocharray(m->rows, int64_t(ix.size()));
    harrayptr guard(r);
    for (size_t k = 0; k < ix.size(); ++k) {
        if (isrow) {
            if (ix[k] < 1 || ix[k] > m->rows) error("illegal row index in submatrix");
            for (int32_t j = 1; j <= m->cols; ++j) hel(r, int64_t(k) + 1, j) = hel(m, ix[k], j);
        } else {
            if (ix[k] < 1 || ix[k] > m->cols) error("matrix %s does not have column %ld", symtab[ms].name, long(ix[k]));
            for (int32_t i = 1; i <= m->rows; ++i) hel(r, i, int64_t(k) + 1) = hel(m, i, ix[k]);
        }
    }
    int16_t res = putmatrix(vec, ms, guard.release());
    pushoperand(res);
}

}  // namespace tavo
