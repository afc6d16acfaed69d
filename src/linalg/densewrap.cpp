// Wrappers of the dense linear-algebra built-ins: they read their operands
// from the symbol table, call the workers on plain records and return the
// index of a new MATRIX temporary holding the result.
#include <cstdint>

#include "core/memory.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/operand.h"
#include "linalg/deconv.h"
#include "linalg/dft.h"
#include "linalg/densekern.h"
#include "linalg/eigen.h"
#include "linalg/lu.h"
#include "linalg/qr.h"
#include "linalg/svd.h"

namespace tavo {

// The matrix of an operand (a scalar is lent as a 1-by-1 matrix) for the
// length of one wrapper call; the promoted temporary is released on return.
namespace {
struct lentmatrix {
    int16_t tmp = 0;
    harray *m;
    explicit lentmatrix(int16_t s) : m(getmatrix(s, &tmp)) {}
    ~lentmatrix() { freet(tmp); }
    lentmatrix(const lentmatrix &) = delete;
    lentmatrix &operator=(const lentmatrix &) = delete;
};
}  // namespace

// Puts a worker's result into a new temporary after the operands' own
// temporaries are gone.
static int16_t newtemp(harray *r) { return putmatrix(0, 0, r); }

int16_t invf(int16_t mode, int16_t ia) {
    harrayhold r = holdharray(nullptr);
    {
        lentmatrix a(ia);
        r.reset(_invf(mode, a.m));
    }
    return newtemp(r.release());
}

int16_t lineqf(int16_t ia, int16_t ib) {
    harrayhold r = holdharray(nullptr);
    {
        lentmatrix a(ia), b(ib);
        r.reset(_lineqf(a.m, b.m));
    }
    return newtemp(r.release());
}

int16_t transf(int16_t ia) {
    harrayhold r = holdharray(nullptr);
    {
        lentmatrix a(ia);
        r.reset(_transf(a.m));
    }
    return newtemp(r.release());
}

int16_t svdf(int16_t ia) {
    harrayhold r = holdharray(nullptr);
    {
        lentmatrix a(ia);
        r.reset(_svdf(a.m));
    }
    return newtemp(r.release());
}

int16_t eigenf(int16_t ia) {
    harrayhold r = holdharray(nullptr);
    {
        lentmatrix a(ia);
        r.reset(_eigenf(a.m));
    }
    return newtemp(r.release());
}

int16_t qrfac(int16_t ia) {
    if (ia <= 0 || symtab[ia].type != MATRIX) typeerr("qrfac");
    return newtemp(_qrfac(static_cast<harray *>(symtab[ia].val.ptr)));
}

int16_t deconv(int16_t ih, int16_t iy, int16_t imode) {
    int16_t mode = imode ? deconvmode(getscalar(imode)) : 0;
    harrayhold r = holdharray(nullptr);
    {
        lentmatrix h(ih), y(iy);
        r.reset(_deconv(h.m, y.m, mode));
    }
    return newtemp(r.release());
}

int16_t dftops(int16_t type, int16_t ia) {
    harrayhold r = holdharray(nullptr);
    {
        lentmatrix a(ia);
        if (a.m->cols < 1 || a.m->cols > 4) error("DFT functions require a 1, 2, 3, or 4 column matrix");
        r.reset(dft(a.m, type));
    }
    return newtemp(r.release());
}

}  // namespace tavo
