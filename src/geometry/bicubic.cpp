// Bicubic Hermite patches (_bicubic, _fullbicubic and their column routine
// bic) and the interpolating bicubic B-spline (bicholeski, flic).
//
// Method: a patch's geometry matrix G holds the corner values, u- and
// v-tangents and twists; the Hermite basis turns it into the power
// coefficients K of u^r v^c by one transform of each row and then of each
// column (Foley, van Dam, Feiner and Hughes, Computer Graphics, 2nd ed.,
// section 11.3.1), and the value is evaluated by Horner's rule. FULLBICUBIC
// takes the cell of each point (the border cells continued outside the grid)
// and reuses the coefficients while the cell stays the same. The B-spline
// coefficients solve the tridiagonal systems c(i-1) + 4c(i) + c(i+1) = 6f(i)
// along each grid line with the end coefficients fixed to the end values (de
// Boor, A Practical Guide to Splines, ch. IX); evaluation is the tensor
// product of the uniform cubic B-spline weights, nodes beyond the grid
// continued linearly.
//
// Accuracy: a bilinear or bicubic polynomial given with its exact
// derivatives is reproduced to rounding; the B-spline interpolates the node
// values to a few units of rounding (tests/geometry/surface_test.cpp, beside
// SciPy's RectBivariateSpline for smooth grids).
//
// Errors: the shape errors of BICUBIC and FULLBICUBIC, the range error of
// FULLBICUBIC for nx or ny below 2.
#include "geometry/bicubic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/output.h"
#include "core/pow2scale.h"
#include "geometry/interp.h"

namespace tavo {

namespace {

// The Hermite transform of (p0, p1, d0, d1) into power coefficients, in
// place: (p0, d0, 3(p1 - p0) - 2d0 - d1, 2(p0 - p1) + d0 + d1).
void hermite(double &e0, double &e1, double &e2, double &e3) {
    e1 -= e0;
    e3 += e2 - 2 * e1;
    e1 -= e3;
    e2 = e1 - e2;
    e1 -= e2;
}

// The power coefficients K(r, c) (0-based) of a patch from its geometry
// matrix. The patch is linear in G: a G holding a value of 2^1000 or more
// (CURVESCALE, core/pow2scale.h) is transformed and evaluated at 2^-sh of
// its size and the value scaled back,
// where the differences and sums of the Hermite transform of corners near
// the largest double left the doubles (corners -1.7E308, 1.7E308 gave 0
// after a 0/0 the statement never made, for -1.16875E308 at u = 0.25; rows
// BICUBIC and FULLBICUBIC in tests/e2e/curves/bigdata.do).
struct patch {
    double k[4][4];
    int sh = 0;
    void transform() {
        for (auto &row : k) hermite(row[0], row[1], row[2], row[3]);
        for (int c = 0; c < 4; ++c) hermite(k[0][c], k[1][c], k[2][c], k[3][c]);
    }
    double at(double u, double v) const {
        double s = 0;
        for (int c = 3; c >= 0; --c) s = s * v + (((k[3][c] * u + k[2][c]) * u + k[1][c]) * u + k[0][c]);
        return pow2back(s, -sh);
    }
    // G from the four corners' values, tangents and twists (corner order).
    void load(const double val[4], const double ut[4], const double vt[4], const double tw[4]) {
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b) {
                const int corner = 2 * a + b;
                k[a][b] = val[corner];
                k[a + 2][b] = ut[corner];
                k[a][b + 2] = vt[corner];
                k[a + 2][b + 2] = tw[corner];
            }
        sh = -pow2shift(rangeexp(&k[0][0], 16, 1), CURVESCALE);
        scaleexp(&k[0][0], 16, 1, -sh);
        transform();
    }
};

// The cell of a parameter along a grid of n nodes and its offset in it.
int64_t cellof(double p, int32_t n, double *offset) {
    const double f = std::floor(p);
    const int64_t i = f >= 0 ? (f > n - 2 ? n - 2 : int64_t(f)) : 0;
    *offset = p - double(i);
    return i;
}

bool shaped(const harray *m, int64_t rows, int32_t cols) { return m->rows == rows && m->cols == cols; }

}  // namespace

harray *_bicubic(const harray *corners, const harray *utan, const harray *vtan, const harray *twist,
                 const harray *params) {
    for (const harray *m : {corners, utan, vtan, twist})
        if (!shaped(m, 4, 3)) shapeerr("BICUBIC");
    if (params->cols != 2) shapeerr("BICUBIC");
    const int64_t n = params->rows;
    harrayptr res = newharray(n, 3);
    for (int32_t col = 1; col <= 3; ++col) {
        double val[4], ut[4], vt[4], tw[4];
        for (int c = 0; c < 4; ++c) {
            val[c] = hel(corners, c + 1, col);
            ut[c] = hel(utan, c + 1, col);
            vt[c] = hel(vtan, c + 1, col);
            tw[c] = hel(twist, c + 1, col);
        }
        patch p;
        p.load(val, ut, vt, tw);
        for (int64_t j = 1; j <= n; ++j) hel(res.get(), j, col) = p.at(hel(params, j, 1), hel(params, j, 2));
    }
    return res.release();
}

void bic(double *out, int32_t nx, int32_t ny, const double *values, const double *utan, const double *vtan,
         const double *twist, const harray *params) {
    patch p{};
    int64_t pi = -1, pj = -1;
    for (int64_t r = 1; r <= params->rows; ++r) {
        double du, dv;
        const int64_t i = cellof(hel(params, r, 1), nx, &du), j = cellof(hel(params, r, 2), ny, &dv);
        if (i != pi || j != pj) {
            pi = i, pj = j;
            const int64_t node[4] = {i * ny + j + 1, i * ny + j + 2, (i + 1) * ny + j + 1, (i + 1) * ny + j + 2};
            double val[4], ut[4], vt[4], tw[4];
            for (int c = 0; c < 4; ++c) {
                val[c] = values[node[c]];
                ut[c] = utan[node[c]];
                vt[c] = vtan[node[c]];
                tw[c] = twist[node[c]];
            }
            p.load(val, ut, vt, tw);
        }
        out[r] = p.at(du, dv);
    }
}

harray *_fullbicubic(const harray *params, int32_t nx, int32_t ny, const harray *grid, const harray *utan,
                     const harray *vtan, const harray *twist) {
    if (nx < 2 || ny < 2) valerr("FULLBICUBIC");
    const int64_t nodes = int64_t(nx) * ny;
    if (params->cols != 2 || !shaped(grid, nodes, 3)) shapeerr("FULLBICUBIC");
    const bool derivs = twist != nullptr;
    if (derivs && (!utan || !vtan || !shaped(utan, nodes, 3) || !shaped(vtan, nodes, 3) || !shaped(twist, nodes, 3)))
        shapeerr("FULLBICUBIC");
    const int64_t n = params->rows;
    harrayptr res = newharray(n, 3);
    std::vector<double> val(nodes + 1), ut(nodes + 1), vt(nodes + 1), tw(nodes + 1), out(n + 1);
    for (int32_t col = 1; col <= 3; ++col) {
        for (int64_t k = 1; k <= nodes; ++k) {
            val[k] = hel(grid, k, col);
            if (derivs) {
                ut[k] = hel(utan, k, col);
                vt[k] = hel(vtan, k, col);
                tw[k] = hel(twist, k, col);
            }
        }
        bic(out.data(), nx, ny, val.data(), ut.data(), vt.data(), tw.data(), params);
        for (int64_t r = 1; r <= n; ++r) hel(res.get(), r, col) = out[r];
    }
    return res.release();
}

namespace {

// Solves one grid line of m values (stride apart from first) for its
// B-spline coefficients in place; w holds the elimination multipliers.
void splineline(double *first, int64_t stride, int64_t m, const std::vector<double> &w) {
    if (m < 3) return;
    auto c = [&](int64_t i) -> double & { return first[i * stride]; };
    const int64_t last = m - 2;  // interior nodes 1..last
    std::vector<double> b(m);
    for (int64_t i = 1; i <= last; ++i) b[i] = 6 * c(i);
    b[1] -= c(0);
    b[last] -= c(m - 1);
    for (int64_t i = 1; i <= last; ++i) b[i] = (b[i] - b[i - 1]) * w[i];
    c(last) = b[last];
    for (int64_t i = last - 1; i >= 1; --i) c(i) = b[i] - w[i] * c(i + 1);
}

}  // namespace

void bicholeski(int32_t nx, int32_t ny, double *grid) {
    const int64_t big = std::max(nx, ny);
    std::vector<double> w(big + 1, 0.0);
    for (int64_t k = 1; k <= big; ++k) w[k] = 1 / (4 - w[k - 1]);
    // along i for each j, then along j for each i
    for (int64_t j = 0; j < ny; ++j) splineline(grid + 1 + j, ny, nx, w);
    for (int64_t i = 0; i < nx; ++i) splineline(grid + 1 + i * ny, 1, ny, w);
}

void flic(const harray *points, int64_t n, double *grid, double *out, int32_t nx, int32_t ny) {
    bicholeski(nx, ny, grid);
    // coefficient of node (i, j), continued linearly beyond the grid
    auto coef = [&](int64_t i, int64_t j) {
        auto along = [&](int64_t ii) {
            auto at = [&](int64_t jj) { return grid[ii * ny + jj + 1]; };
            if (j < 0) return 2 * at(0) - at(1);
            if (j >= ny) return 2 * at(ny - 1) - at(ny - 2);
            return at(j);
        };
        if (i < 0) return 2 * along(0) - along(1);
        if (i >= nx) return 2 * along(nx - 1) - along(nx - 2);
        return along(i);
    };
    auto cell = [](double p, int32_t m, double *t) -> int64_t {
        if (!(p >= 1)) {
            *t = p;
            return 0;
        }
        if (p >= m - 2) {
            *t = p - (m - 2);
            return m - 2;
        }
        const double f = std::floor(p);
        *t = p - f;
        return int64_t(f);
    };
    auto weights = [](double t, double b[4]) {
        const double s = 1 - t, tt = t * s;
        b[0] = s * s * s / 6;
        b[1] = (3 * s * (1 + tt) + 1) / 6;
        b[2] = (3 * t * (1 + tt) + 1) / 6;
        b[3] = t * t * t / 6;
    };
    for (int64_t r = 1; r <= n; ++r) {
        double tu, tv, bu[4], bv[4];
        const int64_t ci = cell(hel(points, r, 1), nx, &tu), cj = cell(hel(points, r, 2), ny, &tv);
        weights(tu, bu);
        weights(tv, bv);
        double s = 0;
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) s += bu[a] * bv[b] * coef(ci + a - 1, cj + b - 1);
        out[r] = s;
    }
}

}  // namespace tavo
