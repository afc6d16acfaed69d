// Wrappers of the dense linear-algebra built-ins: they read their operands
// from the symbol table, call the workers on plain records and return the
// index of a new MATRIX temporary holding the result.
#include "linalg/densewrap.h"

#include <cstdint>

#include "core/memory.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "linalg/deconv.h"
#include "linalg/densekern.h"
#include "linalg/dft.h"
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

// Runs the worker on the operands' matrices and puts its result into a new
// temporary after the operands' own promoted temporaries are gone.
template <class W>
static int16_t withone(int16_t ia, W worker) {
    harrayptr r;
    {
        lentmatrix a(ia);
        r.reset(worker(a.m));
    }
    return putmatrix(0, 0, r.release());
}

template <class W>
static int16_t withtwo(int16_t ia, int16_t ib, W worker) {
    harrayptr r;
    {
        lentmatrix a(ia), b(ib);
        r.reset(worker(a.m, b.m));
    }
    return putmatrix(0, 0, r.release());
}

int16_t invf(int16_t mode, int16_t ia) {
    return withone(ia, [mode](harray *a) { return _invf(mode, a); });
}

int16_t lineqf(int16_t ia, int16_t ib) { return withtwo(ia, ib, _lineqf); }
int16_t transf(int16_t ia) { return withone(ia, _transf); }
int16_t svdf(int16_t ia) { return withone(ia, _svdf); }
int16_t eigenf(int16_t ia) { return withone(ia, _eigenf); }

int16_t qrfac(int16_t ia) {
    if (ia <= 0 || symtab[ia].type != MATRIX) typeerr("qrfac");
    return putmatrix(0, 0, _qrfac(static_cast<harray *>(symtab[ia].val.ptr)));
}

int16_t deconv(int16_t ih, int16_t iy, int16_t imode) {
    int16_t mode = imode ? deconvmode(getscalar(imode)) : 0;
    return withtwo(ih, iy, [mode](harray *h, harray *y) { return _deconv(h, y, mode); });
}

int16_t dftops(int16_t type, int16_t ia) {
    return withone(ia, [type](harray *a) {
        if (a->cols < 1 || a->cols > 4) error("DFT functions require a 1, 2, 3, or 4 column matrix");
        return dft(a, type);
    });
}

}  // namespace tavo
