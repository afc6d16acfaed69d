// TRAZIO four-by-four transformation: the current transform, its switch and
// stack, and the matrix functions.
#include "trazio/core/transform.h"

#include <cmath>
#include <cstring>

namespace trazio {

// The current transform: the identity at load, set by the D... operations
// here and by every reset of the library; read by the drawing pipeline.
double tTransJx[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
int16_t transformswJx = -1;          // set here and by resets; read by the pipeline
int16_t flushcacheswJx = 0;          // set here; read and cleared by the text cache
valnode<16> *tstacktopJx = nullptr;  // pushed and popped here, freed by DFINISH

static constexpr double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

static inline double &el(double *m, int row, int col) { return m[col * 4 + row]; }
static inline double el(const double *m, int row, int col) { return m[col * 4 + row]; }

// c := a b (all three 4-by-4); c may be neither a nor b.
static void product(double *c, const double *a, const double *b) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += el(a, i, k) * el(b, k, j);
            el(c, i, j) = s;
        }
}

double *DAPPLY(const double *m) {
    std::memcpy(tTransJx, m, sizeof tTransJx);
    if (transformswJx == -1) transformswJx = 1;
    flushcacheswJx = 1;
    return const_cast<double *>(m);
}

// T := left right, where one of the factors is the current transform; the
// factors are copied first, so m may itself be a copy of T.
static void compose(const double *m, bool mfirst) {
    double t[16], f[16];
    DENQT(t);
    std::memcpy(f, m, sizeof f);
    if (mfirst)
        product(tTransJx, t, f);
    else
        product(tTransJx, f, t);
    if (transformswJx == -1) transformswJx = 1;
    flushcacheswJx = 1;
}

void DLCOMPOSE(const double *m) { compose(m, true); }
void DRCOMPOSE(const double *m) { compose(m, false); }

void DIDENT() {
    if (transformswJx == -1) return;
    std::memcpy(tTransJx, identity, sizeof tTransJx);
    if (transformswJx > 0) transformswJx = -1;
    flushcacheswJx = 1;
}

int16_t DXTRANSFORM(int16_t on) {
    if (on == 0)
        transformswJx = 0;
    else
        transformswJx = std::memcmp(tTransJx, identity, sizeof identity) == 0 ? -1 : 1;
    flushcacheswJx = 1;
    return on;
}

void DPUSHT() { nodepush(tstacktopJx, tTransJx); }

void DPOPT() {
    if (!nodepop(tstacktopJx, tTransJx)) {
        DIDENT();
        return;
    }
    if (transformswJx == -1) transformswJx = 1;
    flushcacheswJx = 1;
}

void DFLUSHT() {
    nodeflush(tstacktopJx);
    DIDENT();
}

void DENQT(double *m) { std::memcpy(m, tTransJx, sizeof tTransJx); }

void DVMULT(double *x, double *y, double *z, const double *m) {
    if (!m) m = tTransJx;
    double px = *x, py = *y, pz = *z;
    *x = m[0] * px + m[4] * py + m[8] * pz + m[12];
    *y = m[1] * px + m[5] * py + m[9] * pz + m[13];
    *z = m[2] * px + m[6] * py + m[10] * pz + m[14];
}

void DMMULT(double *a, const double *b) {
    if (!b) b = tTransJx;
    double c[16];
    product(c, b, a);
    std::memcpy(a, c, sizeof c);
}

double di(int c, int r, const double *m) {
    int p = c == 1 ? 2 : 1, q = c == 3 ? 2 : 3;
    int u = r == 1 ? 2 : 1, v = r == 3 ? 2 : 3;
    return el(m, u - 1, p - 1) * el(m, v - 1, q - 1) - el(m, v - 1, p - 1) * el(m, u - 1, q - 1);
}

// Cofactors over the determinant, expanded along the first row, of the
// block divided by its largest element (a power of two, exact): the
// determinant is a product of three elements, which overflowed for a view of
// data near 1E-170 (scales near 1E170) and vanished for data near 1E200, and
// such a block was taken for singular (transform_test.cpp,
// Transform.InverseAtTheEndsOfTheRange). A singular block (a zero or
// non-finite determinant) has no inverse: the destination is left as it was,
// so that no infinities spread into the drawing.
int16_t DINVERSE(double *dst, const double *src) {
    if (!src) src = tTransJx;
    double big = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) big = std::fmax(big, std::fabs(el(src, i, j)));
    if (!(big > 0 && std::isfinite(big))) return 0;
    const int e = std::ilogb(big);
    double a[16] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) el(a, i, j) = std::scalbn(el(src, i, j), -e);
    double det = el(a, 0, 0) * di(1, 1, a) - el(a, 0, 1) * di(2, 1, a) + el(a, 0, 2) * di(3, 1, a);
    if (det == 0 || !std::isfinite(det)) return 0;
    double r[16] = {};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            el(r, i - 1, j - 1) = std::scalbn(((i + j) % 2 ? -1 : 1) * di(i, j, a) / det, -e);
    for (int i = 0; i < 3; ++i)
        el(r, i, 3) = -(el(r, i, 0) * el(src, 0, 3) + el(r, i, 1) * el(src, 1, 3) + el(r, i, 2) * el(src, 2, 3));
    el(r, 3, 3) = 1;
    std::memcpy(dst, r, sizeof r);
    return 1;
}

void DROTATE(double *dst, const double *axis, double degrees) {
    // the scaled norm where the squares of an axis near 1E200 overflow (no
    // turn) or near 1E-170 vanish (no turn either); the plain one elsewhere
    double len = axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2];
    len = std::isnormal(len) && std::isfinite(len) ? std::sqrt(len) : std::hypot(axis[0], axis[1], axis[2]);
    double a = 0, b = 0, c = 0, th = 0;
    if (len > 0) {
        a = axis[0] / len;
        b = axis[1] / len;
        c = axis[2] / len;
        th = degrees * 3.141592653589793 / 180;
    }
    double co = std::cos(th), si = std::sin(th), t = 1 - co;
    double r[16] = {};
    el(r, 0, 0) = t * a * a + co;
    el(r, 0, 1) = t * a * b + si * c;
    el(r, 0, 2) = t * a * c - si * b;
    el(r, 1, 0) = t * a * b - si * c;
    el(r, 1, 1) = t * b * b + co;
    el(r, 1, 2) = t * b * c + si * a;
    el(r, 2, 0) = t * a * c + si * b;
    el(r, 2, 1) = t * b * c - si * a;
    el(r, 2, 2) = t * c * c + co;
    el(r, 3, 3) = 1;
    std::memcpy(dst, r, sizeof r);
}

// Axis and angle of a rotation matrix. In the half-turn branch a matrix whose
// diagonal has no element above -1 is no rotation; it gives the axis (1, 0, 0).
void DIROTATE(const double *m, double *axis, double *degrees) {
    auto M = [m](int r, int c) { return el(m, r - 1, c - 1); };
    double ux = (M(2, 3) - M(3, 2)) / 2, uy = (M(3, 1) - M(1, 3)) / 2, uz = (M(1, 2) - M(2, 1)) / 2;
    double s = std::sqrt(ux * ux + uy * uy + uz * uz);
    double co = (M(1, 1) + M(2, 2) + M(3, 3) - 1) / 2;
    double ang = std::atan2(s, co);
    if (std::fabs(s) < 1e-14 && co > 0) {
        axis[0] = 1, axis[1] = 0, axis[2] = 0;
        ang = 0;
    } else if (std::fabs(s) < 1e-14) {
        int j = 1;
        while (j <= 3 && !(M(j, j) > -1)) ++j;
        if (j > 3) {
            axis[0] = 1, axis[1] = 0, axis[2] = 0;
        } else {
            double d = std::sqrt(2 * (M(j, j) + 1));
            for (int i = 1; i <= 3; ++i) axis[i - 1] = (M(i, j) + (i == j ? 1 : 0)) / d;
        }
    } else {
        axis[0] = ux / s, axis[1] = uy / s, axis[2] = uz / s;
    }
    *degrees = ang * 57.29577951308232;
}

void DSCALE(double *dst, double sx, double sy, double sz) {
    double r[16] = {};
    r[0] = sx, r[5] = sy, r[10] = sz, r[15] = 1;
    std::memcpy(dst, r, sizeof r);
}

void DTRANSLATE(double *dst, double tx, double ty, double tz) {
    std::memcpy(dst, identity, sizeof identity);
    dst[12] = tx, dst[13] = ty, dst[14] = tz;
}

}  // namespace trazio
