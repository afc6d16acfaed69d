// Matrix and string built-in dispatch: subscripts, user functions, INITIALs,
// scalar built-ins (through dofunc), the matrix code table and the string
// code table, with complex forms and column statistics for matrix arguments.
#include "lang/dispatch.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "core/dataread.h"
#include "core/derivnames.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/startup.h"
#include "core/strbuiltins.h"
#include "core/subscript.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "graphs/graphs.h"
#include "lang/call.h"
#include "lang/control.h"
#include "lang/operand.h"
#include "lang/parser.h"
#include "lang/process.h"
#include "lang/treeval.h"
#include "lang/scalardispatch.h"
#include "linalg/deconv.h"
#include "linalg/dft.h"
#include "linalg/eigen.h"
#include "linalg/lu.h"
#include "linalg/matbuiltins.h"
#include "linalg/qr.h"
#include "linalg/svd.h"

namespace tavo {

namespace {

// A wrapper of a matrix built-in: the arguments a[1..8] (0 when absent), the
// built-in's code and the number of arguments; returns a new temporary.
using matrixwrapper = int16_t (*)(const int16_t *a, int16_t code, int16_t n);

struct matrixentry {
    int16_t code;
    matrixwrapper fn;
};

// SHAPE: rows by cols filled from the source read cyclically in storage order.
int16_t shapef(int16_t rs, int16_t cs, int16_t src) {
    double r = std::trunc(getscalar(rs)), c = std::trunc(getscalar(cs));
    if (r < 0 || c < 0) error("SHAPE: rows and columns must not be negative");
    if (c > 0 && r * c > double(XALLOCMAX)) error("Too many elements requested in 'xalloc()'");
    int16_t tmp;
    harray *s = getmatrix(src, &tmp);
    harray *m = allocharray(int64_t(r), int64_t(c));
    int64_t n = hcount(s);
    if (n > 0)
        for (int64_t k = 1; k <= hcount(m); ++k) hslots(m)[k] = hslots(s)[(k - 1) % n + 1];
    freet(tmp);
    return putmatrix(0, 0, m);
}

// The matrix built-ins that exist; the other assigned codes answer as not
// available until their subsystem is built.
const matrixentry matrixtable[] = {
    {-601, [](const int16_t *a, int16_t, int16_t) { return invf(0, a[1]); }},
    {-603, [](const int16_t *a, int16_t, int16_t) { return dftops(1, a[1]); }},
    {-604, [](const int16_t *a, int16_t, int16_t) { return dftops(2, a[1]); }},
    {-605, [](const int16_t *a, int16_t, int16_t) { return dftops(-2, a[1]); }},
    {-606, [](const int16_t *a, int16_t, int16_t) { return shapef(a[1], a[2], a[3] ? a[3] : zerox); }},
    {-607, [](const int16_t *a, int16_t, int16_t) { return lineqf(a[1], a[2]); }},
    {-608, [](const int16_t *a, int16_t, int16_t) { return eigenf(a[1]); }},
    {-609, [](const int16_t *a, int16_t, int16_t) { return svdf(a[1]); }},
    {-610, [](const int16_t *a, int16_t, int16_t) { return compressTAVO(a[1], a[2], a[3], 1); }},
    {-611, [](const int16_t *a, int16_t, int16_t) { return vcross(a[1], a[2]); }},
    {-612, [](const int16_t *a, int16_t, int16_t) { return cross(a[1], a[2]); }},
    {-613, [](const int16_t *, int16_t, int16_t n) { return onop(n, 1); }},
    {-614, [](const int16_t *a, int16_t, int16_t) { return sortf(a[1], a[2], a[3]); }},
    {-615, [](const int16_t *a, int16_t, int16_t) { return crosscorr(a[1], a[2], a[3], 0); }},
    {-616, [](const int16_t *a, int16_t, int16_t) { return diag(a[1], a[2], a[3]); }},
    {-617, [](const int16_t *a, int16_t, int16_t) { return getdiag(a[1], a[2], a[3]); }},
    {-625, [](const int16_t *a, int16_t, int16_t) { return matrixread(a[1], a[2], a[3]); }},
    {-628, [](const int16_t *a, int16_t, int16_t) { return cdf(a[1], a[2]); }},
    {-629, [](const int16_t *a, int16_t c, int16_t) { return covcorr(a[1], c); }},
    {-630, [](const int16_t *a, int16_t c, int16_t) { return covcorr(a[1], c); }},
    {-631, [](const int16_t *a, int16_t, int16_t) { return histo(a[1], a[2], a[3]); }},
    {-632, [](const int16_t *a, int16_t, int16_t) { return stepgraph(a[1]); }},
    {-633, [](const int16_t *a, int16_t, int16_t) { return bargraph(a[1], a[2]); }},
    {-635, [](const int16_t *a, int16_t, int16_t) { return plength(a[1], a[2]); }},
    {-636, [](const int16_t *a, int16_t, int16_t) { return rotate(a[1], a[2], a[3]); }},
    {-637, [](const int16_t *a, int16_t, int16_t) { return mesh(a[1], a[2], a[3]); }},
    {-638, [](const int16_t *a, int16_t, int16_t) { return primefact(a[1]); }},
    {-639, [](const int16_t *a, int16_t, int16_t) { return compressTAVO(a[1], a[2], a[3], 0); }},
    {-644, [](const int16_t *a, int16_t, int16_t) { return rankorder(a[1]); }},
    {-645, [](const int16_t *a, int16_t, int16_t) { return cprod(a[1], a[2]); }},
    {-646, [](const int16_t *a, int16_t, int16_t) { return cdivf(a[1], a[2]); }},
    {-649, [](const int16_t *a, int16_t, int16_t) { return band(a[1], a[2], a[3]); }},
    {-664, [](const int16_t *a, int16_t, int16_t) { return lmin(a[1], a[2], 1); }},
    {-665, [](const int16_t *a, int16_t, int16_t) { return lmin(a[1], a[2], -1); }},
    {-666, [](const int16_t *a, int16_t, int16_t) { return mapply(a[1], a[2]); }},
    {-667, [](const int16_t *a, int16_t, int16_t) { return mmean(a[1], a[2], a[3], a[4], a[5]); }},
    {-668, [](const int16_t *a, int16_t, int16_t) { return mmedian(a[1], a[2], a[3], a[4], a[5]); }},
    {-669, [](const int16_t *a, int16_t, int16_t) { return mvar(a[1], a[2], a[3], a[4], a[5]); }},
    {-670, [](const int16_t *a, int16_t, int16_t) { return mstddev(a[1], a[2], a[3], a[4], a[5]); }},
    {-671, [](const int16_t *a, int16_t, int16_t) { return mavdev(a[1], a[2], a[3], a[4], a[5]); }},
    {-692, [](const int16_t *a, int16_t c, int16_t) { return logtrans(a[1], a[2], c); }},
    {-693, [](const int16_t *a, int16_t c, int16_t) { return logtrans(a[1], a[2], c); }},
    {-694, [](const int16_t *a, int16_t c, int16_t) { return logtrans(a[1], a[2], c); }},
    {-696, [](const int16_t *a, int16_t, int16_t) { return rdup(a[1], a[2], a[3], a[4], a[5]); }},
    {-699, [](const int16_t *a, int16_t c, int16_t) { return polartrans(a[1], 0, a[2], c); }},
    {-700, [](const int16_t *a, int16_t c, int16_t) { return polartrans(0, a[1], a[2], c); }},
    {-701, [](const int16_t *a, int16_t c, int16_t) { return polartrans(a[1], a[2], a[3], c); }},
    {-707, [](const int16_t *a, int16_t, int16_t) { return egcd(a[1], a[2]); }},
    {-731, [](const int16_t *a, int16_t c, int16_t) { return rowcolsum(a[1], c); }},
    {-732, [](const int16_t *a, int16_t c, int16_t) { return rowcolsum(a[1], c); }},
    {-744, [](const int16_t *a, int16_t, int16_t) { return partsum(a[1]); }},
    {-751, [](const int16_t *a, int16_t, int16_t) { return primes(a[1]); }},
    {-752, [](const int16_t *a, int16_t, int16_t) { return divisors(a[1]); }},
    {-757, [](const int16_t *a, int16_t, int16_t) { return qrfac(a[1]); }},
    {-758, [](const int16_t *a, int16_t, int16_t) { return mreadon(a[1], a[2], a[3]); }},
    {-759, [](const int16_t *a, int16_t, int16_t) { return deconv(a[1], a[2], a[3]); }},
    {-773, [](const int16_t *a, int16_t, int16_t) { return crosscorr(a[1], a[2], a[3], 1); }},
    {-774, [](const int16_t *a, int16_t, int16_t) { return mquantile(a[1], a[2], a[3], a[4], a[5], a[6]); }},
    {-775, [](const int16_t *a, int16_t, int16_t) { return convolve(a[1], a[2], a[3], a[4]); }},
    {-785, [](const int16_t *a, int16_t, int16_t) { return ourrun(a[1]); }},
    {-786, [](const int16_t *a, int16_t, int16_t) { return monot(a[1], a[2]); }},
    {-787, [](const int16_t *a, int16_t, int16_t) { return oursrun(a[1]); }},
};

// Codes of -600 to -790 that have no built-in at all.
bool unassignedmatrixcode(int16_t code) {
    switch (code) {
        case -626: case -640: case -654: case -655: case -656: case -657: case -676: case -677: case -733:
        case -761: case -767: case -778:
            return true;
        default:
            return code < -790;
    }
}

matrixwrapper matrixwrapperof(int16_t code) {
    for (const matrixentry &e : matrixtable)
        if (e.code == code) return e.fn;
    return nullptr;
}

// The complex-capable scalar codes, evaluated by the complex evaluator when an
// argument is a matrix.
bool complexcapable(int16_t c) {
    switch (c) {
        case -1: case -2: case -4: case -5: case -7: case -9: case -11: case -12: case -13: case -14: case -15:
        case -16: case -17: case -21: case -24: case -26: case -27: case -28: case -29: case -46: case -47:
        case -48: case -49: case -50: case -51: case -64: case -70: case -71: case -74: case -75: case -79:
        case -80: case -81: case -111: case -112: case -113: case -159: case -160: case -235: case -262:
        case -265: case -289: case -290: case -304: case -305: case -306: case -307: case -308: case -309:
        case -310: case -311: case -332:
            return true;
        default:
            return false;
    }
}

// A result that is not available yet: the warning and the value 0.
int16_t notavailable() {
    warning("function not available--zero returned");
    return putscalar(0, 0, 0.0);
}

// The string built-ins: each produces a new string.
char *stringbuiltin(int16_t code, const int16_t *a) {
    switch (code) {
        case -911: return ourrename(a[1], a[2]);
        case -910: return strdblank(a[1]);
        case -909: return ourstrrev(a[1]);
        case -906: return ascii(a[1]);
        case -905: return substring(a[1], a[2]);
        case -903: return strval(a[1]);
        case -901: return strtime();
        case -900: return strdate();
        case -902:
            return ksread();
        case -908:  // CMD3D and the text of a title come with the graphs
        case -904:
            return nullptr;
        default:
            error("invalid string function");
    }
}

}  // namespace

bool builtinavailable(int16_t code) {
    if (code >= -399 && code <= -1) return scalarworkerof(code) != nullptr;
    if (code >= -441 && code <= -400) return matrixscalaravailable(code);
    if (code >= -505 && code <= -500) return true;
    if (code >= -899 && code <= -600) return matrixwrapperof(code) != nullptr;
    if (code >= -911 && code <= -900) return code != -902 && code != -904 && code != -907 && code != -908;
    return false;
}

void faops(int16_t p) {
    int16_t f = polstack[p];
    int16_t t = symtab[f].type;
    int16_t n = int16_t(polindex - p);
    if (t == MATRIX || t == STRINGMATRIX || (t == UNKNOWN && symtab[f].name[0] != '.')) {
        matrixhandler(p, f);
        return;
    }
    if (t == UNKNOWN) {
        f = deepdiff(f, 0);
        polstack[p] = f;
        t = symtab[f].type;
    }
    int16_t a[9] = {0};
    for (int16_t k = 1; k <= 8 && k <= n; ++k) a[k] = polstack[p + k];
    int16_t result;
    if (t == INITIAL) {
        double v = dofunc(p);
        for (int16_t k = polindex; k > p; --k) freet(polstack[k]);
        polindex = p;
        polstack[p] = putscalar(0, 0, v);
        return;
    }
    if (t <= -900) {
        argtypecheck(p);
        char *text = stringbuiltin(t, a);
        result = text ? putstring(0, 0, text) : notavailable();
    } else if (t <= -600 && t >= -899) {
        if (unassignedmatrixcode(t)) error("%hd is an invalid builtin function code", t);
        argtypecheck(p);
        matrixwrapper fn = matrixwrapperof(t);
        result = fn ? fn(a, t, n) : notavailable();
    } else if (t < 0 || t == FUNCTION) {
        bool anymatrix = false;
        for (int16_t k = 1; k <= n; ++k)
            if (polstack[p + k] > 0 && symtab[polstack[p + k]].type == MATRIX) anymatrix = true;
        if (anymatrix && t <= -413 && t >= -420 && a[1] > 0 && symtab[a[1]].type == MATRIX &&
            static_cast<harray *>(symtab[a[1]].val.ptr)->cols >= 2) {
            argtypecheck(p);
            result = notavailable();  // column statistics come with the statistics subsystem
        } else if (anymatrix && t < 0 && complexcapable(t)) {
            argtypecheck(p);
            result = notavailable();  // complex forms come with the complex subsystem
        } else if (t == -78 && n >= 1 && (scalarck(a[1]) || (a[2] && scalarck(a[2])))) {
            argtypecheck(p);
            kread(a[1], a[2], a[3], &result);
        } else {
            if (t == FUNCTION && symtab[f].name[0] == '.') {
                const char *q = symtab[f].name;
                while (*q == '.') ++q;
                std::string base(q, std::strcspn(q, "."));
                int16_t b = symtabfind(base.c_str());
                if (b > 0 && symtab[b].type == INITIAL) {
                    double v = dofunc(p);
                    for (int16_t k = polindex; k > p; --k) freet(polstack[k]);
                    polindex = p;
                    polstack[p] = putscalar(0, 0, v);
                    return;
                }
            }
            result = putscalar(0, 0, dofunc(p));
        }
    } else {
        error("%s is not a user-defined or builtin function", symtab[f].name);
    }
    for (int16_t k = polindex; k > p; --k) freet(polstack[k]);
    polindex = p;
    polstack[p] = result;
    *nargs = 1;
}

void inop(int16_t top, int16_t statement) {
    switch (statement) {
        case 30: case 31: case 56: case 61: case 62: case 63: case 64: case 77: case 78: case 79: case 91: case 92:
        case 94: case 101: case 109: case 114: case 115: case 116:
            winidx = top;
            pop();
            return;
        default:
            error("the IN clause does not apply to this operator");
    }
}

}  // namespace tavo
