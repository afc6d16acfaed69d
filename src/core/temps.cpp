// Temporaries and deletion: putans and freet, the release of all temporaries,
// 1-by-1 promotion, and DELETE of every kind of object.
#include "core/temps.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/fpcheck.h"
#include "core/nodes.h"
#include "core/output.h"
#include "core/registry.h"
#include "core/strarray.h"
#include "core/symtab.h"

namespace tavo {

int16_t submatrixindices[MAXSUBMATRICES + 1];  // filled by putans, released by the command loop
int16_t submatrixcnt = 0;
int16_t *cvidx = nullptr;  // built by the start-up after INIT.SAV

int16_t putans(int16_t a, int16_t b, const void *value, int16_t type, int16_t link) {
    if (a) freet(a);
    if (b) freet(b);
    if (type != CONSTANT && type != SCALAR && type != MATRIX && type != TEMPSTRING && type != STRINGMATRIX &&
        type != SUBMATRIX)
        error("only numeric, matrix, or string types permitted here");
    if (type == SUBMATRIX && submatrixcnt >= MAXSUBMATRICES) error("too many submatrices. use a simpler expression");
    int16_t s = findsymtabtemp();
    if (!s) {
        // the record handed in is ours now: freed, or the full table leaks it
        if (type != CONSTANT && type != SCALAR && type != SUBMATRIX) {
            symentry lost{};
            lost.type = type;
            lost.val.ptr = const_cast<void *>(value);
            freevalue(lost);
        }
        error("symbol table full.  exit TAVO and restart");
    }
    symentry &e = symtab[s];
    switch (type) {
        case CONSTANT:
        case SCALAR:
            e.val.rval = *static_cast<const double *>(value);
            break;
        case SUBMATRIX:
            submatrixindices[++submatrixcnt] = s;
            e.val.ptr = nullptr;
            break;
        default:
            e.val.ptr = const_cast<void *>(value);
            break;
    }
    e.type = type;
    e.link = (type == SUBMATRIX) ? link : 0;
    nametemp(s);
    return s;
}

int16_t putscalar(int16_t a, int16_t b, double x) { return putans(a, b, &x, SCALAR, 0); }
int16_t putmatrix(int16_t a, int16_t b, harray *m) { return putans(a, b, m, MATRIX, 0); }
int16_t putstring(int16_t a, int16_t b, char *text) { return putans(a, b, text, TEMPSTRING, 0); }

void freevalue(symentry &e) {
    switch (e.type) {
        case STRING:
        case TEMPSTRING:
            xfree(e.val.ptr);
            break;
        case MATRIX:
            xxfarfree(e.val.ptr);
            break;
        case STRINGMATRIX:
            StringArrayFree(static_cast<StringArray *>(e.val.ptr));
            break;
        default: {
            // the record alone of a subsystem's type: a graph object's ring is
            // left as it is (DELETE unhooks)
            const objtyperow *r = objtypeof(e.type);
            if (!r || !r->free) return;
            r->free(e.val.ptr);
            break;
        }
    }
    e.val.ptr = nullptr;
}

void freet(int16_t s) {
    if (s <= 0 || !istemp(s) || symtab[s].type == SUBMATRIX) return;
    freevalue(symtab[s]);
    markdeleted(s);
    symtab[s].type = EMPTY;
}

void freealltemps() {
    for (int s = 1; s < SYMTABSIZE; ++s) {
        if (!istemp(int16_t(s))) continue;
        symentry &e = symtab[s];
        if (e.type == SUBMATRIX) {
            if (e.link < 0) freenode(int16_t(-e.link));
            gcsw = 1;
        } else {
            freevalue(e);
        }
        markdeleted(int16_t(s));
        e.type = EMPTY;
        e.link = 0;
    }
}

int16_t make1by1mtx(int16_t s) {
    int16_t t = symtab[s].type;
    if (!(t == CONSTANT || t == SCALAR || t == FUNCTION || t == INITIAL)) error("illegal use of non-scalar");
    harray *m = allocharray(1, 1);
    hslots(m)[1] = symtab[s].val.rval;
    return putmatrix(0, 0, m);
}

bool isprotected(int16_t s) {
    if (!cvidx) return false;
    for (int k = 1; k <= cvidx[0]; ++k)
        if (cvidx[k] == s) return true;
    return false;
}

bool ckvarinbody(int16_t node, int16_t s) {
    while (node < 0) {
        const trinode &t = trinodes[-node];
        if (t.left == s || t.right == s) return true;
        if (t.left < 0 && ckvarinbody(t.left, s)) return true;
        node = t.right;
    }
    return false;
}

bool ckvarinobj(int16_t s) {
    for (int i = 1; i < SYMTABSIZE; ++i) {
        const symentry &e = symtab[i];
        if ((e.type == FUNCTION || e.type == INITIAL) && e.link < 0 && ckvarinbody(e.link, s)) return true;
        const objtyperow *r = objtypeof(e.type);
        if (r && r->refers && e.val.ptr && r->refers(e.val.ptr, s)) return true;
    }
    return false;
}

// The length of the name at the start of s: a plain name runs to the next
// dot; a derivative name is a dot, its function's name, a dot and its
// variable's name, each of them again a name of either kind (".F.X",
// "..F.X.Y" for F''XY, ".F..G.X" for the derivative of F by G'X).
static size_t namelength(const char *s) {
    if (*s != '.') return std::strcspn(s, ".");
    size_t f = 1 + namelength(s + 1);
    if (s[f] != '.') return f;
    return f + 1 + namelength(s + f + 1);
}

// The function that derivative name d was made from by one differentiation
// (".Y.T" for "..Y.T.Y", F for ".F..G.X"); 0 when it is not entered.
static int16_t derivedfrom(const char *d) {
    const size_t n = namelength(d + 1);
    return n ? symtabfind(std::string(d + 1, n).c_str()) : int16_t(0);
}

// Whether dotted name d is a derivative of the function named fname, at any
// depth. A plain prefix of the name's text took FOO'X for a derivative of F,
// and missed those of a function that is itself a derivative: redefining
// Y'T kept Y'T'Y, and INTEGRATE's stiff method went on with the former
// body's Jacobian (tests/e2e/odes/redefined.do).
static bool derivativeof(const char *d, const char *fname) {
    const size_t flen = std::strlen(fname);
    while (*d == '.') {
        const size_t f = namelength(d + 1);
        if (f == flen && std::strncmp(d + 1, fname, flen) == 0) return true;
        if (d[1] != '.') return false;
        ++d;  // the function is a derivative name: its own function in turn
    }
    return false;
}

void invalidatederivs(const char *fname) {
    for (int i = 1; i < SYMTABSIZE; ++i) {
        symentry &e = symtab[i];
        if (e.type != FUNCTION || e.name[0] != '.') continue;
        if (derivativeof(e.name, fname)) {
            e.link = 0;
            e.type = UNKNOWN;
            gcsw = 1;
        }
    }
}

// Whether derivative function d was made by differentiation from a user of
// f: going from d to the function it was made from, as long as each was made
// (a made derivative shares its function's formal chain; one the user
// defined has its own), until one of them is a user. Y'T'Y, made for
// INTEGRATE from the user's own Y'T, follows Y'T's callees.
static bool madefromuser(int16_t d, const std::vector<char> &users) {
    for (;;) {
        const int16_t from = derivedfrom(symtab[d].name);
        if (from <= 0 || symtab[from].type != FUNCTION || symtab[from].link >= 0) return false;
        if (trinodes[-symtab[d].link].left != trinodes[-symtab[from].link].left) return false;
        if (users[size_t(from)]) return true;
        if (symtab[from].name[0] != '.') return false;
        d = from;
    }
}

// The derivatives of a user of f were built against f's former definition:
// which globals it uses, or whether it was a function at all.
void invalidatecallerderivs(int16_t f) {
    std::vector<char> users(SYMTABSIZE, 0);
    std::vector<int16_t> work{f};
    while (!work.empty()) {
        int16_t g = work.back();
        work.pop_back();
        for (int i = 1; i < SYMTABSIZE; ++i) {
            const symentry &e = symtab[i];
            if (users[size_t(i)] || (e.type != FUNCTION && e.type != INITIAL) || e.link >= 0) continue;
            if (ckvarinbody(e.link, g)) {
                users[size_t(i)] = 1;
                work.push_back(int16_t(i));
            }
        }
    }
    // a derivative with respect to f itself treats f as a variable, whatever
    // its definition, and stays
    std::string byf = std::string(".") + symtab[f].name;
    for (int i = 1; i < SYMTABSIZE; ++i) {
        symentry &e = symtab[i];
        if (e.type != FUNCTION || e.name[0] != '.' || e.link >= 0) continue;
        size_t len = std::strlen(e.name);
        if (len > byf.size() && byf.compare(0, byf.size(), e.name + len - byf.size()) == 0) continue;
        if (!madefromuser(int16_t(i), users)) continue;
        e.link = 0;
        e.type = UNKNOWN;
        gcsw = 1;
    }
}

// Empties a scalar, matrix or string matrix and deletes it unless a
// definition or constraint set still refers to it.
static void emptyordelete(int16_t s) {
    symtab[s].type = UNKNOWN;
    symtab[s].val.rval = UNDEFINED;
    if (!ckvarinobj(s)) markdeleted(s);
}

// Keep-flags of the rows (or columns) named by an index matrix; false when an
// index is out of range.
static bool keepflags(int16_t idx, int32_t n, std::vector<char> &keep) {
    keep.assign(size_t(n) + 1, 1);
    auto *ix = static_cast<harray *>(symtab[idx].val.ptr);
    for (int32_t k = 1; k <= ix->rows; ++k) {
        double v = hslots(ix)[k];
        if (!(v >= 1.0 && v < double(n) + 1.0)) return false;
        keep[size_t(int32_t(v))] = 0;
    }
    return true;
}

// DELETE of rows or columns selected by a ROW or COL reference.
static void deletesubmatrix(int16_t s) {
    trinode &node = trinodes[-symtab[s].link];
    int16_t ms = int16_t(-node.op);
    int16_t rowsx = int16_t(-node.left), colsx = int16_t(-node.right);
    if (symtab[ms].type != MATRIX) error("DELETE: %s is not a matrix", symtab[ms].name);
    bool bad = false;
    std::vector<char> keep;
    bool skipcols = false;
    if (rowsx > 0) {
        auto *m = static_cast<harray *>(symtab[ms].val.ptr);
        if (!keepflags(rowsx, m->rows, keep)) {
            bad = true;
        } else {
            int32_t left = 0;
            for (int32_t i = 1; i <= m->rows; ++i) left += keep[size_t(i)];
            if (left == 0) {
                if (!ckvarinobj(ms)) {
                    xxfarfree(m);
                    symtab[ms].val.ptr = nullptr;
                    emptyordelete(ms);
                }
                skipcols = true;
            } else {
                harray *n = allocharray(left, m->cols);
                int32_t r = 0;
                for (int32_t i = 1; i <= m->rows; ++i)
                    if (keep[size_t(i)]) {
                        ++r;
                        for (int32_t j = 1; j <= m->cols; ++j) hel(n, r, j) = hel(m, i, j);
                    }
                xxfarfree(m);
                symtab[ms].val.ptr = n;
            }
        }
    }
    if (!bad && !skipcols && colsx > 0) {
        auto *m = static_cast<harray *>(symtab[ms].val.ptr);
        if (!keepflags(colsx, m->cols, keep)) {
            bad = true;
        } else {
            int32_t left = 0;
            for (int32_t j = 1; j <= m->cols; ++j) left += keep[size_t(j)];
            if (left == 0) {
                if (!ckvarinobj(ms)) {
                    xxfarfree(m);
                    symtab[ms].val.ptr = nullptr;
                    emptyordelete(ms);
                }
            } else {
                harray *n = allocharray(m->rows, left);
                for (int32_t i = 1; i <= m->rows; ++i) {
                    int32_t c = 0;
                    for (int32_t j = 1; j <= m->cols; ++j)
                        if (keep[size_t(j)]) hel(n, i, ++c) = hel(m, i, j);
                }
                xxfarfree(m);
                symtab[ms].val.ptr = n;
            }
        }
    }
    if (rowsx > 0) freet(rowsx);
    if (colsx > 0) freet(colsx);
    if (bad) error("DELETE: invalid submatrix index");
}

void storeresult(const char *name, harray *m, double x) {
    harrayptr owned(m);
    int16_t s = symtabenter(name);
    if (symtab[s].type != UNKNOWN) {
        deleteentry(s);
        s = symtabenter(name);
    }
    if (owned) {
        symtab[s].type = MATRIX;
        symtab[s].val.ptr = owned.release();
    } else {
        symtab[s].type = SCALAR;
        symtab[s].val.rval = x;
    }
    repairvalue(s, name);
}

void repairvalue(int16_t s, const char *label) {
    symentry &e = symtab[s];
    if (e.type == MATRIX && e.val.ptr) {
        harray *m = static_cast<harray *>(e.val.ptr);
        fprepairnamed(hslots(m) + 1, hcount(m), label);
    } else if (e.type == SCALAR || e.type == CONSTANT) {
        e.val.rval = fpbuiltinnamed(e.val.rval, label);
    }
}

void deleteentry(int16_t s) {
    symentry &e = symtab[s];
    if (e.type < 0) {
        warning("DELETE: builtin functions may not be deleted");
        return;
    }
    if (istemp(s) && (e.type == SCALAR || e.type == MATRIX)) {
        warning("DELETE: deletion does not apply to expressions");
        return;
    }
    if (isprotected(s)) return;
    switch (e.type) {
        case UNKNOWN:
            warning("DELETE: %s does not exist", e.name);
            return;
        case CONSTANT:
            error("constants may not be deleted");
        case SCALAR:
            emptyordelete(s);
            return;
        case MATRIX:
            xxfarfree(e.val.ptr);
            e.val.ptr = nullptr;
            emptyordelete(s);
            return;
        case STRINGMATRIX:
            StringArrayFree(static_cast<StringArray *>(e.val.ptr));
            e.val.ptr = nullptr;
            emptyordelete(s);
            return;
        case FUNCTION:
            invalidatederivs(e.name);
            [[fallthrough]];
        case INITIAL:
            invalidatecallerderivs(s);
            e.link = 0;
            e.type = UNKNOWN;
            e.val.rval = UNDEFINED;
            gcsw = 1;
            return;
        case SUBMATRIX:
            deletesubmatrix(s);
            return;
        case STRING:
        case TEMPSTRING:
            xfree(e.val.ptr);
            e.val.ptr = nullptr;
            e.type = UNKNOWN;
            markdeleted(s);
            return;
        default: {
            // a subsystem's record: its own DELETE, or its release
            const objtyperow *r = objtypeof(e.type);
            if (!r) error("bad type in symbol table");
            if (r->remove) {
                r->remove(s);
            } else {
                if (r->free) r->free(e.val.ptr);
                e.val.ptr = nullptr;
            }
            e.type = UNKNOWN;
            markdeleted(s);
            return;
        }
    }
}

}  // namespace tavo
