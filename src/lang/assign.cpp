// Assignment: scalars, matrices, strings and string matrices taking values,
// records taken over from temporaries without a copy, submatrix assignment
// with growth and cyclic reading of the right side, and the side effects of
// assigning ECHODO, DOSTEP, ROUNDSW, NFORMAT, MFORMAT, DISPLAY and FILEDIR.
#include "lang/assign.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "core/format.h"
#include "core/fptrap.h"
#include "core/hooks.h"
#include "core/memory.h"
#include "core/nodes.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/registry.h"
#include "core/settings.h"
#include "core/strarray.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/instream.h"

namespace tavo {

// The settings whose assignment takes effect at once.
static void scalarsideeffects(int16_t s) {
    // a value past the 16-bit range keeps its sign (ECHODO = 65536 turned the
    // echo off, where USE of a saved 65536 turned it on)
    if (s == echodox) echodofilesw = int16setting(s);
    else if (s == dostepx) dostepsw = int16setting(s);
    else if (s == roundswx) mathset(int16setting(s));
}

// Called by assignstring with the new text before the symbol takes it, so the setters work from t
// and not from the value s still holds. For the display setting the hook's result becomes
// maxcoloridx. A symbol that is none of these settings passes through unchanged.
static void stringsideeffects(int16_t s, const char *t) {
    if (s == nformatx) setnformat(t);
    else if (s == mformatx) setmformat(t);
    else if (s == displayidx) maxcoloridx = displayhook(t, 1, 0);
    else if (s == filedirx) setfiledirstr(t);
}

// Gives s (a string, or unknown when fresh) a copy of text. A setting takes
// the text first: one that it refuses (an unknown DISPLAY, a bad NFORMAT or
// MFORMAT) leaves the setting as it was, instead of holding the refused text.
static void assignstring(int16_t s, const char *text, bool fresh) {
    // The copy is made before the old string is freed, because text may be the very string s
    // holds, as when a string is assigned to itself. A null text becomes an empty string. The
    // holder owns the copy until release hands it to the symbol.
    std::unique_ptr<char, decltype(&xfree)> copy(newcopystr(text ? text : ""), &xfree);
    stringsideeffects(s, copy.get());
    symentry &e = symtab[s];
    // A fresh symbol was unknown until now, so its pointer is no string and must not be freed.
    if (!fresh) xfree(e.val.ptr);
    e.type = STRING;
    e.val.ptr = copy.release();
}

// The types whose value assignop takes with getscalar when left already is a scalar, a function or
// a matrix.
static bool isscalarlike(int16_t t) { return t == CONSTANT || t == SCALAR || t == FUNCTION; }

// Gives left the matrix or string matrix of right: the record itself from a
// temporary (which then frees nothing), else a deep copy.
static void grabmatrix(int16_t left, int16_t right) {
    symentry &r = symtab[right];
    void *rec;
    if (istemp(right)) {
        rec = r.val.ptr;
        // With the type changed, the freet(right) that ends assignop no longer sees a matrix here,
        // and the record lives on under left.
        r.type = SCALAR;
    } else if (r.type == MATRIX) {
        rec = copyharray(static_cast<harray *>(r.val.ptr));
    } else {
        rec = StringArrayCopy(static_cast<StringArray *>(r.val.ptr));
        if (!rec) error("StringArrayCopy failed at grabmatrix:");
    }
    // Only the pointer is replaced. The caller sets left's type, and must have saved the pointer
    // left held before if that record is to be freed.
    symtab[left].val.ptr = rec;
}

// Largest and smallest truncated index of an index matrix (its rows).
static void indexbounds(int16_t v, int64_t &lo, int64_t &hi, const char *badindex) {
    auto *m = static_cast<harray *>(symtab[v].val.ptr);
    double mx = -MAXPOSV, mn = MAXPOSV;
    // Looks at the first m->rows slots only, the same ones nthindex later reads by number.
    for (int32_t k = 1; k <= m->rows && k <= hcount(m); ++k) {
        double x = hslots(m)[k];
        if (x > mx) mx = x;
        if (x < mn) mn = x;
    }
    // Tested on the double, before the conversion to an integer and before any matrix is sized by
    // it.
    if (mx > 2147483647.0) error("ASSIGN: index too big");
    hi = m->rows ? int64_t(std::trunc(mx)) : 0;
    // Indices 2.7 and 5.2 give lo 2 and hi 5, while 0.9 truncates to 0 and is refused. An index
    // matrix without rows gives hi 0 and lo 1, which passes the test and asks for no growth.
    lo = m->rows ? int64_t(std::trunc(mn)) : 1;
    if (lo < 1) error("%s", badindex);
}

// Truncates as indexbounds does, so an index read here lies within the bounds by which the target
// was sized. k counts from 1.
static int64_t nthindex(int16_t v, int64_t k) {
    return int64_t(std::trunc(hslots(static_cast<harray *>(symtab[v].val.ptr))[k]));
}

// Works in three steps: the index matrices are checked and measured, the target is created or
// grown to hold the largest index, then the cells are written one by one. The type checks come
// before the target is touched, so a refused assignment leaves it as it was.
static void submatrixassign(int16_t right, int16_t left) {
    // The link of a SUBMATRIX symbol is a negated node number, and the node holds negated symbol
    // indices: the target in op, the row indices in left, the column indices in right. A rowsx or
    // colsx not above 0 means that no index was given and the whole extent is meant.
    trinode node = trinodes[-symtab[left].link];
    int16_t ms = int16_t(-node.op), rowsx = int16_t(-node.left), colsx = int16_t(-node.right);
    int64_t rowbound = 0, colbound = 0, lo;
    int64_t nrow = 0, ncol = 0;
    if (rowsx > 0) {
        indexbounds(rowsx, lo, rowbound, "invalid submatrix row index");
        nrow = static_cast<harray *>(symtab[rowsx].val.ptr)->rows;
    }
    if (colsx > 0) {
        indexbounds(colsx, lo, colbound, "invalid submatrix column index");
        ncol = static_cast<harray *>(symtab[colsx].val.ptr)->rows;
    }
    bool stringish = IsStringishSymbol(right) && symtab[right].type != UNKNOWN;
    int16_t target = symtab[ms].type;
    if (target == MATRIX && stringish) error("a string can not be assigned into a numeric matrix");
    if (target == STRINGMATRIX && !stringish) error("a number can not be assigned into a string matrix");
    if (target != MATRIX && target != STRINGMATRIX && target != UNKNOWN)
        error("LHS type must be matrix or unknown in submatrix assign");

    // Filled in by GetStringMatrix or getmatrix and given back with freet once the right side has
    // been read for the last time.
    int16_t tmp = 0;
    int64_t rrows, rcols;
    if (stringish) {
        // read the right side from a copy: it may be the string matrix that grows
        StringArray *src = GetStringMatrix(right, &tmp);
        StringArray *copy = StringArrayCopy(src);
        if (!copy) error("StringArrayCopy failed at grabmatrix:");
        std::unique_ptr<StringArray, decltype(&StringArrayFree)> rhs(copy, &StringArrayFree);
        freet(tmp);
        rrows = rhs->rows;
        rcols = rhs->cols;
        StringArray *dst;
        if (target == UNKNOWN) {
            // A new target is as large as its largest index, or as the right side where no index
            // is given: row indices 3 and 5 with a 2 by 4 right side make it 5 by 4.
            dst = StringArrayAlloc(uint32_t(rowsx > 0 ? rowbound : rrows), uint32_t(colsx > 0 ? colbound : rcols));
            if (!dst) error("StringArrayAlloc failed in assignop()");
            symtab[ms].type = STRINGMATRIX;
            symtab[ms].val.ptr = dst;
        } else {
            dst = static_cast<StringArray *>(symtab[ms].val.ptr);
            // The target grows but never shrinks. A missing index has bound 0 and keeps the
            // present size: a 3 by 3 target with row indices up to 7 and no column index becomes 7
            // by 3.
            uint32_t nr = uint32_t(std::max<int64_t>(dst->rows, rowbound));
            uint32_t nc = uint32_t(std::max<int64_t>(dst->cols, colbound));
            if (nr != dst->rows || nc != dst->cols) {
                StringArray *grown = StringArrayExpand(dst, nr, nc);
                if (!grown) error("StringArrayExpand failed in assignop()");
                symtab[ms].val.ptr = dst = grown;
            }
        }
        // The number of cells written follows from the count of indices, not from their size: row
        // indices 3 and 5 write two rows. Without an index it is the full extent after growth.
        int64_t n = rowsx > 0 ? nrow : dst->rows, m = colsx > 0 ? ncol : dst->cols;
        if (n < rrows || m < rcols) warning("note RHS matrix exceeds LHS matrix in size");
        // One pointer serves all the reads. It is freed on both error paths and once after the
        // loops, so another way out of the loops must free it too.
        char *cell = nullptr;
        for (int64_t i = 1; i <= n; ++i)
            for (int64_t j = 1; j <= m; ++j) {
                // i and j count through the right side, ti and tj are the cells written. With a
                // repeated index, such as 2 and 2, the later write stays.
                int64_t ti = rowsx > 0 ? nthindex(rowsx, i) : i, tj = colsx > 0 ? nthindex(colsx, j) : j;
                if (!StringArrayStrGet(rhs.get(), uint32_t(i), uint32_t(j), &cell)) {
                    StrFree(cell);
                    error("StringArrayStrGet failed in assignop().");
                }
                if (!StringArrayStrPut(dst, uint32_t(ti), uint32_t(tj), cell)) {
                    StrFree(cell);
                    error("StringArrayStrPut failed in assignop().");
                }
            }
        StrFree(cell);
    } else {
        harray *rhs = getmatrix(right, &tmp);
        rrows = rhs->rows;
        rcols = rhs->cols;
        harray *dst;
        harray *old = nullptr;
        if (target == UNKNOWN) {
            dst = allocharray(rowsx > 0 ? rowbound : rrows, colsx > 0 ? colbound : rcols);
        } else {
            old = static_cast<harray *>(symtab[ms].val.ptr);
            int64_t nr = std::max<int64_t>(old->rows, rowbound), nc = std::max<int64_t>(old->cols, colbound);
            // When the size is unchanged the record is written in place, and old is cleared so
            // that nothing is freed below.
            if (nr == old->rows && nc == old->cols) {
                dst = old;
                old = nullptr;
            } else {
                dst = allocharray(nr, nc);
                for (int32_t i = 1; i <= old->rows; ++i)
                    for (int32_t j = 1; j <= old->cols; ++j) hel(dst, i, j) = hel(old, i, j);
            }
        }
        int64_t n = rowsx > 0 ? nrow : dst->rows, m = colsx > 0 ? ncol : dst->cols;
        if (n < rrows || m < rcols) warning("note RHS matrix exceeds LHS matrix in size");
        for (int64_t i = 1; i <= n; ++i)
            for (int64_t j = 1; j <= m; ++j) {
                int64_t ti = rowsx > 0 ? nthindex(rowsx, i) : i, tj = colsx > 0 ? nthindex(colsx, j) : j;
                // i and j may run past the size of the right side, which is why it is read through
                // harrayelem and not hel.
                hel(dst, ti, tj) = harrayelem(rhs, i, j);
            }
        freet(tmp);
        // Freed only after the loops, since the right side may be the matrix that has just grown
        // and rhs may still point to its old record.
        if (old) xxfarfree(old);
        symtab[ms].type = MATRIX;
        symtab[ms].val.ptr = dst;
    }
    if (rowsx > 0) freet(rowsx);
    if (colsx > 0) freet(colsx);
}

// Returns quietly for other targets, so a caller that has no use for them must raise its own error
// afterwards. The range test keeps negative indices and those from FORMALBASE up out of the table
// lookup.
void refusetarget(int16_t left) {
    // as a keyword is refused (OR = 1)
    if (left > 0 && left < FORMALBASE && symtab[left].type < 0)
        error("%s is a built-in function, not a name: it cannot be assigned", symtab[left].name);
}

// Chooses by the type of left first and of right second. A negative right counts as a scalar, and
// a temporary may stand on the left only as a SUBMATRIX.
void assignop(int16_t right, int16_t left) {
    symentry &r = symtab[right];
    symentry &l = symtab[left];
    if (right > 0 && r.type == UNKNOWN) error("RHS of assignment invalid");
    if (istemp(left) && l.type != SUBMATRIX) syntaxerr(43, "illegal assignment LHS");
    evaluatedck(right);  // A = F of a FUNCTION never evaluated stored 1.797E308
    int16_t rt = right < 0 ? SCALAR : r.type;
    switch (l.type) {
        case UNKNOWN:
            if (rt == CONSTANT || rt == SCALAR) {
                l.type = SCALAR;
                l.val.rval = getscalar(right);
            } else if (rt == MATRIX || rt == STRINGMATRIX) {
                grabmatrix(left, right);
                l.type = rt;  // the right operand's type was read before it changed
            } else if (rt == STRING || rt == TEMPSTRING) {
                assignstring(left, static_cast<const char *>(r.val.ptr), true);
            } else if (const objtyperow *o = objtypeof(rt); o && o->assign) {
                // Neither type nor value of left is set in this branch; both are left to the
                // assign function of the type's row.
                o->assign(left, right);  // a window moves to the new name
            } else {
                error("bad RHS type in assignment");
            }
            break;
        case SCALAR:
            if (isscalarlike(rt)) {
                l.val.rval = getscalar(right);
                // Follows the store, because the side effects are given only the symbol and not
                // the new value.
                scalarsideeffects(left);
            } else if (rt == MATRIX) {
                warning("? assigning a matrix to a scalar LHS may be wrong");
                l.val.rval = getscalar(right);
            } else if (rt == STRING || rt == TEMPSTRING) {
                error("can't assign string to a scalar");
            } else {
                error("bad type of RHS of scalar assignment");
            }
            break;
        case FUNCTION:
            if (!isscalarlike(rt)) error("illegal assignment to function previous value");
            l.val.rval = getscalar(right);
            break;
        case MATRIX:
            if (isscalarlike(rt)) {
                double v = getscalar(right);
                auto *m = static_cast<harray *>(l.val.ptr);
                // A scalar fills the matrix and keeps its shape; the slots run from 1 to hcount.
                for (int64_t k = 1; k <= hcount(m); ++k) hslots(m)[k] = v;
            } else if (rt == MATRIX) {
                if (left == right) return;
                // The old record is freed last, so an error while copying leaves left with the
                // matrix it had.
                void *old = l.val.ptr;
                grabmatrix(left, right);
                l.type = MATRIX;
                xxfarfree(old);
            } else {
                error("RHS of matrix assignment invalid");
            }
            break;
        case SUBMATRIX:
            submatrixassign(right, left);
            break;
        case STRING:
            if (rt == STRING || rt == TEMPSTRING) {
                assignstring(left, static_cast<const char *>(r.val.ptr), false);
            } else {
                error("RHS of string assignment is not a string");
            }
            break;
        case STRINGMATRIX:
            if (rt == STRING || rt == TEMPSTRING) {
                auto *a = static_cast<StringArray *>(l.val.ptr);
                for (uint32_t i = 1; i <= a->rows; ++i)
                    for (uint32_t j = 1; j <= a->cols; ++j)
                        if (!StringArrayStrPut(a, i, j, static_cast<const char *>(r.val.ptr)))
                            error("StringArrayPtrStr failed in assignop()");
            } else if (rt == STRINGMATRIX) {
                if (left == right) return;
                void *old = l.val.ptr;
                grabmatrix(left, right);
                l.type = STRINGMATRIX;
                StringArrayFree(static_cast<StringArray *>(old));
            } else {
                error("RHS of matrix assignment invalid");
            }
            break;
        default:
            // Gives the more telling message for a built-in function; other types that cannot be
            // assigned reach the general error.
            refusetarget(left);
            error("LHS type for assignment invalid");
    }
    // Reached after the value has been copied or taken over, as right's storage may go here.
    freet(right);
}

}  // namespace tavo
