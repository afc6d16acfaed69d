// Drawing one surface of a 3D window in every mode its switch word asks for:
// hidden lines (quads filled by their tilt against the line of sight and
// outlined, painted far to near after a depth sort repaired pairwise where
// quads overlap on the screen), nets and bands, one polyline, disjoint
// segments, pieces between marker rows, needles to the box bottom, markers.
//
// Hidden lines by the painter's algorithm with the depth-sort tests of
// M. E. Newell, R. G. Newell and T. L. Sancha, A solution to the hidden
// surface problem, Proc. ACM Annual Conference 1972, 443-450: quads sorted
// by their farthest z, painted from the far end; before a quad is painted,
// each quad after it that overlaps it in depth and in screen extent, lies on
// the wrong side of its plane (both ways) and has a projected edge properly
// crossing one of its own changes places with it, and a quad that has given
// way once is not moved again before that place is painted: a cycle of
// overlaps (or quads that cut through each other) is painted in the order
// reached, not split. Plane sides are decided beyond 1e-6 in eye
// units, projected edges are parallel within a determinant of 1e-6: the
// order is exact for quads apart by more than that. Checked as pictures:
// tests/graphs/views/images_test.cpp compares hidden-line surfaces on the
// screen and in PLOT's EPS with golden images within a few pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/mathfns.h"
#include "core/maxpos.h"
#include "core/memory.h"
#include "core/output.h"
#include "graphs/graph3d.h"
#include "graphs/records.h"
#include "graphs/views/graphs.h"
#include "graphs/views/view3d.h"
#include "trazio/core/trazio.h"

namespace tavo {

namespace {

// A polygon record: [0] the vertex count n, [1] 3, vertex k at [3k-1..3k+1],
// a copy of vertex 1 after the last.
constexpr int QUADREC = 17;
struct quadrec {
    double v[QUADREC];
    double *vertex(int k) { return &v[3 * k - 1]; }
    const double *vertex(int k) const { return &v[3 * k - 1]; }
    int count() const { return int(v[0]); }
};

// Takes the transform pushed on entry off the stack on every way out.
struct pushedtransform {
    pushedtransform() { trazio::DPUSHT(); }
    ~pushedtransform() { trazio::DPOPT(); }
    pushedtransform(const pushedtransform &) = delete;
    pushedtransform &operator=(const pushedtransform &) = delete;
};

double dot(const double *a, const double *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double norm2(const double *a) { return dot(a, a); }

// The quad whose first corner is point p of a point array (three doubles a
// point, 1-based), corners p, p+1, p+1+ny, p+ny, closed.
void qstore(const double *pts, int32_t p, quadrec &q, int32_t ny) {
    const int32_t corner[5] = {p, p + 1, p + 1 + ny, p + ny, p};
    q.v[0] = 4;
    q.v[1] = 3;
    for (int k = 1; k <= 5; ++k)
        for (int c = 0; c < 3; ++c) q.vertex(k)[c] = pts[3 * (corner[k - 1] - 1) + c];
}

// The first corner of quad q of a grid with ny rows per block.
int32_t firstcorner(int32_t q, int32_t ny) { return q + (q - 1) / (ny - 1); }

// The vertex k of a polygon record.
const double *vertexof(const double *rec, int k) { return &rec[3 * k - 1]; }

// The angle in degrees between the normal of the polygon record A and the
// direction from its base vertex to the eye (the origin): at most 90 when
// the top side faces the eye.
double normangle(const double *A) {
    int n = int(A[0]);
    const double *b = vertexof(A, 1), *r = vertexof(A, n), *x = vertexof(A, 2), *g = vertexof(A, 3);
    if (n > 3 && norm2(vertexof(A, 3)) < norm2(vertexof(A, 1))) {
        b = vertexof(A, 3);
        r = vertexof(A, 2);
        x = vertexof(A, n);
        g = vertexof(A, 1);
    }
    double rb[3], xb[3];
    for (int c = 0; c < 3; ++c) {
        rb[c] = r[c] - b[c];
        xb[c] = x[c] - b[c];
    }
    if (n == 4) {
        if (norm2(rb) < 1e-6) {
            for (int c = 0; c < 3; ++c) rb[c] = g[c] - b[c];
        } else if (norm2(xb) < 1e-6) {
            for (int c = 0; c < 3; ++c) xb[c] = g[c] - b[c];
        }
    }
    double N[3] = {rb[1] * xb[2] - rb[2] * xb[1], rb[2] * xb[0] - rb[0] * xb[2], rb[0] * xb[1] - rb[1] * xb[0]};
    double E[3] = {-b[0], -b[1], -b[2]};
    double d = sqrtTAVO(norm2(N) * norm2(E));
    if (d == 0) return 0;
    double c = dot(E, N) / d;
    // data with infinities or NaNs give no angle: the top side
    if (c >= 1 || !(c == c)) return 0;
    if (c <= -1) return 180;
    return acosTAVO(c) * 180 / M_PI;
}

// Where B lies against the plane of A through three of its vertices (the
// one nearest the eye left out for mode 1, the farthest for mode 0): 1 wholly
// on the eye's side, 2 wholly beyond, 0 across, 3 no decision needed.
int qside(int mode, const quadrec &A, const quadrec &B) {
    double sigma = mode > 0 ? -1 : 1;
    int out = 1;
    for (int k = 2; k <= 4; ++k)
        if (sigma * norm2(A.vertex(k)) > sigma * norm2(A.vertex(out))) out = k;
    const double *v3[3];
    int m = 0;
    for (int k = 1; k <= 4; ++k)
        if (k != out) v3[m++] = A.vertex(k);
    const double *P = v3[0], *Q = v3[1], *R = v3[2];
    double a[3], b[3];
    for (int c = 0; c < 3; ++c) {
        a[c] = Q[c] - P[c];
        b[c] = R[c] - P[c];
    }
    double N[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    double QxR[3] = {Q[1] * R[2] - Q[2] * R[1], Q[2] * R[0] - Q[0] * R[2], Q[0] * R[1] - Q[1] * R[0]};
    double D = -dot(P, QxR);
    if (D < 0) {
        for (double &c : N) c = -c;
        D = -D;
    }
    if (D < 1e-6) D = 0;
    bool nearside = false, farside = false;
    for (int k = 1; k <= 4; ++k) {
        const double *v = B.vertex(k);
        bool shared = false;
        for (int j = 1; j <= 4 && !shared; ++j) {
            const double *u = A.vertex(j);
            shared = u[0] == v[0] && u[1] == v[1] && u[2] == v[2];
        }
        if (shared) continue;
        double f = dot(N, v) + D;
        if (f > 1e-6) nearside = true;
        else if (f < -1e-6) farside = true;
    }
    int result = nearside && farside ? 0 : nearside ? 1 : farside ? 2 : 3;
    if (D == 0) result = result == 3 ? 0 : 3;
    return result;
}

// x and y of every vertex, the closing one included, divided by its z.
void qztrans(quadrec &A) {
    for (int k = 1; k <= A.count() + 1; ++k) {
        double *v = A.vertex(k);
        v[0] /= v[2];
        v[1] /= v[2];
    }
}

// 1 when an edge of A properly crosses an edge of B in x-y.
bool qintersect(const quadrec &A, const quadrec &B) {
    for (int l = 1; l <= 4; ++l) {
        const double *a1 = A.vertex(l), *a2 = A.vertex(l + 1);
        for (int m = 1; m <= 4; ++m) {
            const double *b1 = B.vertex(m), *b2 = B.vertex(m + 1);
            bool same = (a1[0] == b1[0] && a1[1] == b1[1] && a2[0] == b2[0] && a2[1] == b2[1]) ||
                        (a1[0] == b2[0] && a1[1] == b2[1] && a2[0] == b1[0] && a2[1] == b1[1]);
            if (same) continue;
            double det = (a2[0] - a1[0]) * (b1[1] - b2[1]) - (a2[1] - a1[1]) * (b1[0] - b2[0]);
            if (std::fabs(det) <= 1e-6) continue;
            double t = ((b1[0] - a1[0]) * (b1[1] - b2[1]) - (b1[0] - b2[0]) * (b1[1] - a1[1])) / det;
            double u = ((a1[1] - a2[1]) * (b1[0] - a1[0]) - (a1[0] - a2[0]) * (b1[1] - a1[1])) / det;
            if (t > 0 && t < 1 && u > 0 && u < 1) return true;
        }
    }
    return false;
}

// The work arrays of the hidden-line drawing, one entry per quad, 1-based.
struct quadorder {
    std::vector<double> zmax, zmin, ymax, ymin, xmax, xmin;
    std::vector<int32_t> order;  // quad numbers, negative while marked
    explicit quadorder(int32_t n)
        : zmax(size_t(n) + 1), zmin(size_t(n) + 1), ymax(size_t(n) + 1), ymin(size_t(n) + 1), xmax(size_t(n) + 1),
          xmin(size_t(n) + 1), order(size_t(n) + 1) {}
    void swap(int32_t i, int32_t j) {
        std::swap(zmax[size_t(i)], zmax[size_t(j)]);
        std::swap(zmin[size_t(i)], zmin[size_t(j)]);
        std::swap(ymax[size_t(i)], ymax[size_t(j)]);
        std::swap(ymin[size_t(i)], ymin[size_t(j)]);
        std::swap(xmax[size_t(i)], xmax[size_t(j)]);
        std::swap(xmin[size_t(i)], xmin[size_t(j)]);
        std::swap(order[size_t(i)], order[size_t(j)]);
    }
    // entry i moved to entry j (the others of the seven arrays with it)
    struct entry {
        double zmax, zmin, ymax, ymin, xmax, xmin;
        int32_t order;
    };
    entry get(int32_t i) const {
        size_t k = size_t(i);
        return {zmax[k], zmin[k], ymax[k], ymin[k], xmax[k], xmin[k], order[k]};
    }
    void put(int32_t i, const entry &e) {
        size_t k = size_t(i);
        zmax[k] = e.zmax, zmin[k] = e.zmin, ymax[k] = e.ymax, ymin[k] = e.ymin, xmax[k] = e.xmax, xmin[k] = e.xmin;
        order[k] = e.order;
    }
};

// Heap sort of all seven arrays together, ascending by zmax.
void sort7(quadorder &Q, int32_t n) {
    if (n < 2) return;
    int32_t l = n / 2 + 1, ir = n;
    for (;;) {
        quadorder::entry take;
        if (l > 1) {
            take = Q.get(--l);
        } else {
            take = Q.get(ir);
            Q.put(ir, Q.get(1));
            if (--ir == 1) {
                Q.put(1, take);
                break;
            }
        }
        int32_t i = l, j = l + l;
        while (j <= ir) {
            if (j < ir && Q.zmax[size_t(j)] < Q.zmax[size_t(j) + 1]) ++j;
            if (take.zmax < Q.zmax[size_t(j)]) {
                Q.put(i, Q.get(j));
                i = j;
                j <<= 1;
            } else {
                j = ir + 1;
            }
        }
        Q.put(i, take);
    }
}

// The fill colour of a quad at angle a from the colour list: entry k of L,
// the least k with k 180 / L >= a; a negative entry (and an empty list) the
// device's blue.
int16_t fillcolour(const harray *clist, double a) {
    int64_t L = clist ? clist->rows : 0;
    if (L < 1) return trazio::DENQCOLORX(0, 0, 1);
    int64_t k = 1;
    while (k < L && double(k) * 180 / double(L) < a) ++k;
    double c = hel(clist, k, 1);
    if (!(c >= 0)) return trazio::DENQCOLORX(0, 0, 1);
    return c <= 32767 ? int16_t(c) : int16_t(1);
}

// Draws the eye-space polygon record A (any number of vertices) of the
// hidden-line drawing: view-volume clipped, filled by its tilt, outlined in
// the net colour of the side seen.
void drawpolygon(const double *A, const surfrec *r, bool parallel) {
    std::vector<double> P{0, 2};
    int n = clippoly(&A[1], parallel, int(A[0]), P);
    P[0] = n;
    if (n > 2) {
        double a = normangle(A);
        // In black and white every fill colour would become the net's own
        // colour and the surface a silhouette without lines: the quads are
        // filled with the background (the paper) instead, so that the net
        // shows and still hides what lies behind.
        ourdcolor(monosw ? int16_t(0) : fillcolour(r->clist, a));
        trazio::DFILLP(P.data(), 0, 0, 1);
        int16_t net = a <= 90 ? r->topcolor : r->bottomcolor;
        if (net < 0) return;
        ourdcolor(net);
    }
    // one or two points are outlined in the colour that happens to be set
    if (n >= 1) {
        trazio::DMDRAW(&P[2], n, 0);
        trazio::DDRAW(P[2], P[3]);
    }
}

// One quad: box-clipped in world space when the window clips, each piece of
// the clipped quad taken to eye space by V and drawn by itself; a quad that
// lies in the box is drawn as it is. The world corners are the quad's own
// data points under the surface transform T, not its eye-space corners
// taken back by V⁻¹: near 1E8 those missed a box equal to the data's by
// their rounding, and a quad of 1E8 + (0 or 1) in each coordinate was lost
// (images_test.cpp BoxClipFarFromZeroDrawsAsNearZero).
void drawquad(const quadrec &A, int32_t quad, const surfrec *r, bool parallel, const w3drec *clip, const double *V,
              const double *T) {
    if (!clip) {
        drawpolygon(A.v, r, parallel);
        return;
    }
    // a separator, the four corners in world space, a separator
    std::vector<double> rec(3 * 6 + 3, 0);
    rec[0] = 6;
    rec[1] = 2;
    rec[3] = rec[4] = 1e300;
    const int32_t ny = r->ny, p = firstcorner(quad, ny);
    const int32_t corner[4] = {p, p + 1, p + 1 + ny, p + ny};
    for (int k = 1; k <= 4; ++k) {
        double *s = &rec[3 * size_t(k + 1)];
        for (int c = 0; c < 3; ++c) s[c] = hel(r->data, corner[k - 1], c + 1);
        trazio::DVMULT(&s[0], &s[1], &s[2], T);
    }
    rec[18] = rec[19] = 1e300;
    std::vector<double> out = boxclip(rec, clip->clipmin, clip->clipmax);
    if (out == rec) {
        drawpolygon(A.v, r, parallel);
        return;
    }
    int slots = int(out[0]);
    std::vector<double> B{0, 3};
    for (int k = 1; k <= slots; ++k) {
        const double *s = &out[3 * size_t(k)];
        if (s[0] < 1e300) {
            double v[3] = {s[0], s[1], s[2]};
            trazio::DVMULT(&v[0], &v[1], &v[2], V);
            B.insert(B.end(), v, v + 3);
            continue;
        }
        int n = int((B.size() - 2) / 3);
        if (n >= 1) {
            B[0] = n;
            double first[3] = {B[2], B[3], B[4]};
            B.insert(B.end(), first, first + 3);
            drawpolygon(B.data(), r, parallel);
        }
        B.resize(2);
    }
}

// The hidden-line drawing of surface r under the transform M (view and
// surface), the window's view transform being V.
void hidden(const surfrec *r, const w3drec *v, const double *V, const double *T) {
    int32_t nx = r->nx, ny = r->ny;
    int32_t nq = nx > 1 && ny > 1 ? (nx - 1) * (ny - 1) : 0;
    if (nq == 0) return;
    pushedtransform pushed;
    double M[16];
    trazio::DENQT(M);
    trazio::DIDENT();
    int32_t npts = nx * ny;
    // every data point in eye space
    std::vector<double> eye(3 * size_t(npts));
    for (int32_t i = 0; i < npts; ++i) {
        double *e = &eye[3 * size_t(i)];
        for (int c = 0; c < 3; ++c) e[c] = hel(r->data, i + 1, c + 1);
        trazio::DVMULT(&e[0], &e[1], &e[2], M);
    }
    quadorder Q(nq);
    for (int32_t q = 1; q <= nq; ++q) {
        int32_t p = firstcorner(q, ny);
        const int32_t corner[4] = {p, p + 1, p + 1 + ny, p + ny};
        double zlo = MAXPOSV, zhi = -MAXPOSV, ylo = MAXPOSV, yhi = -MAXPOSV, xlo = MAXPOSV, xhi = -MAXPOSV;
        for (int32_t c : corner) {
            const double *e = &eye[3 * size_t(c - 1)];
            // the screen extents are x/z and y/z, also under the parallel projection
            double x = e[0] / e[2], y = e[1] / e[2];
            zlo = std::fmin(zlo, e[2]), zhi = std::fmax(zhi, e[2]);
            ylo = std::fmin(ylo, y), yhi = std::fmax(yhi, y);
            xlo = std::fmin(xlo, x), xhi = std::fmax(xhi, x);
        }
        size_t k = size_t(q);
        Q.order[k] = q;
        Q.zmin[k] = zlo, Q.zmax[k] = zhi, Q.ymin[k] = ylo, Q.ymax[k] = yhi, Q.xmin[k] = xlo, Q.xmax[k] = xhi;
    }
    sort7(Q, nq);
    bool parallel = (v->switches & W3ORTHO) != 0;
    const w3drec *clip = (v->switches & W3BOXCLIP) ? v : nullptr;
    quadrec QI, QJ;
    for (int32_t i = nq; i >= 1; --i) {
        size_t I = size_t(i);
        // this quad and all before it lie wholly behind the eye
        if (Q.zmax[I] <= 0) break;
        // far to near, repaired where a nearer quad in the order overlaps
        for (int32_t j = i - 1; j >= 1 && Q.zmax[size_t(j)] > Q.zmin[I]; --j) {
            size_t J = size_t(j);
            if (!(Q.xmax[I] > Q.xmin[J] && Q.xmax[J] > Q.xmin[I] && Q.ymax[I] > Q.ymin[J] && Q.ymax[J] > Q.ymin[I]))
                continue;
            qstore(eye.data(), firstcorner(std::abs(Q.order[J]), ny), QJ, ny);
            qstore(eye.data(), firstcorner(std::abs(Q.order[I]), ny), QI, ny);
            int s1 = qside(1, QJ, QI), s0 = qside(0, QI, QJ);
            if ((s1 & 2) || (s0 & 1)) continue;
            qztrans(QJ);
            qztrans(QI);
            if (qintersect(QJ, QI) && Q.order[J] > 0) {
                Q.swap(i, j);
                Q.order[J] = -Q.order[J];
                j = i;  // the scan starts again at i - 1 for the quad now at i
            }
        }
        for (int32_t k = 1; k <= i; ++k) Q.order[size_t(k)] = std::abs(Q.order[size_t(k)]);
        qstore(eye.data(), firstcorner(Q.order[I], ny), QI, ny);
        drawquad(QI, Q.order[I], r, parallel, clip, V, T);
    }
    ourdcolor(r->topcolor);
}

// The net, bands, or quads outlined by the side seen.
void net(const surfrec *r) {
    int32_t nx = r->nx, ny = r->ny;
    const harray *d = r->data;
    auto move = [&](int32_t p) { trazio::DMOVE3(hel(d, p, 1), hel(d, p, 2), hel(d, p, 3)); };
    auto draw = [&](int32_t p) { trazio::DDRAW3(hel(d, p, 1), hel(d, p, 2), hel(d, p, 3)); };
    uint16_t sw = r->switches;
    if (r->topcolor == r->bottomcolor) {
        if (r->topcolor < 0) return;
        if (sw & (SNET | SVBAND))
            for (int32_t i = 1; i <= nx; ++i) trazio::DMDRAW3(&hslots(d)[3 * size_t(i - 1) * size_t(ny) + 1], ny, 0);
        if (sw & (SNET | SHBAND))
            for (int32_t j = 1; j <= ny; ++j) {
                move(j);
                for (int32_t i = 2; i <= nx; ++i) draw((i - 1) * ny + j);
            }
        return;
    }
    if (nx < 2 || ny < 2) return;
    double M[16];
    trazio::DENQT(M);
    int32_t nq = (nx - 1) * (ny - 1);
    for (int32_t q = 1; q <= nq; ++q) {
        int32_t p = firstcorner(q, ny);
        const int32_t corner[5] = {p, p + 1, p + 1 + ny, p + ny, p};
        quadrec A;
        A.v[0] = 4;
        A.v[1] = 3;
        for (int k = 1; k <= 5; ++k) {
            double *e = A.vertex(k);
            for (int c = 0; c < 3; ++c) e[c] = hel(d, corner[k - 1], c + 1);
            trazio::DVMULT(&e[0], &e[1], &e[2], M);
        }
        int16_t c = normangle(A.v) <= 90 ? r->topcolor : r->bottomcolor;
        if (c < 0) continue;
        ourdcolor(c);
        if (sw & SNET) {
            move(corner[0]);
            for (int k = 1; k <= 4; ++k) draw(corner[k]);
            continue;
        }
        if (sw & SVBAND) {
            move(corner[0]), draw(corner[1]);
            move(corner[2]), draw(corner[3]);
        }
        if (sw & SHBAND) {
            move(corner[1]), draw(corner[2]);
            move(corner[0]), draw(corner[3]);
        }
    }
    ourdcolor(r->topcolor);
}

// Point markers: dots, three-armed crosses or a character at every point.
void markers(const surfrec *r, const w3drec *v, int32_t npts) {
    const harray *d = r->data;
    ourdcolor(r->pointcolor);
    int16_t t = r->pointtype;
    if (t == 1) {
        for (int32_t i = 1; i <= npts; ++i) trazio::DDOT3(hel(d, i, 1), hel(d, i, 2), hel(d, i, 3));
        return;
    }
    if (t == 2) {
        double h[3];
        for (int c = 0; c < 3; ++c) h[c] = 0.05 / v->scale[c];
        for (int32_t i = 1; i <= npts; ++i) {
            double p[3] = {hel(d, i, 1), hel(d, i, 2), hel(d, i, 3)};
            for (int c = 0; c < 3; ++c) {
                double a[3] = {p[0], p[1], p[2]}, b[3] = {p[0], p[1], p[2]};
                a[c] -= h[c];
                b[c] += h[c];
                trazio::DMOVE3(a[0], a[1], a[2]);
                trazio::DDRAW3(b[0], b[1], b[2]);
            }
        }
        return;
    }
    // the character (type + 24) mod 256, then a backspace: centred on the point
    char text[3] = {char(((t + 24) % 256 + 256) % 256), 8, 0};
    trazio::DTSCALE(0.05);
    for (int32_t i = 1; i <= npts; ++i) {
        trazio::DMOVE3(hel(d, i, 1), hel(d, i, 2), hel(d, i, 3));
        trazio::DXTRANSFORM(0);
        trazio::DTEXT(text, -1, 0);
        trazio::DXTRANSFORM(1);
    }
}

}  // namespace

void drawsurface(int16_t w, int16_t s) {
    const surfrec *r = surfof(s);
    const w3drec *v = get3dwstruc(w);
    if (r->blanked || !r->data || r->data->cols < 3) return;
    int32_t npts = std::min<int64_t>(int64_t(r->nx) * r->ny, r->data->rows);
    if ((r->switches & SHIDE) && r->nx > 1 && r->ny > 1 && (int64_t(r->nx) - 1) * (r->ny - 1) > MAXQUADS)
        error("too many quads for hidden-line algorithm");
    double V[16];
    trazio::DENQT(V);
    pushedtransform pushed;
    double R[16], S[16];
    trazio::DROTATE(R, r->rotaxis, r->rotangle);
    for (int c = 0; c < 3; ++c) R[12 + c] = r->translation[c];
    trazio::DLCOMPOSE(R);
    trazio::DSCALE(S, r->scale[0], r->scale[1], r->scale[2]);
    trazio::DLCOMPOSE(S);
    // the surface transform alone: scaled, then turned and moved
    double T[16];
    std::copy(S, S + 16, T);
    trazio::DMMULT(T, R);
    ourdcolor(r->topcolor);
    const harray *d = r->data;
    uint16_t sw = r->switches;
    if (sw & SHIDE) hidden(r, v, V, T);
    if (sw & (SNET | SHBAND | SVBAND)) net(r);
    if (sw & SSEQUENCE) trazio::DMDRAW3(&hslots(d)[1], npts, 0);
    if (sw & SALTERNATE)
        for (int32_t k = 1; k + 1 <= npts; k += 2) {
            trazio::DMOVE3(hel(d, k, 1), hel(d, k, 2), hel(d, k, 3));
            trazio::DDRAW3(hel(d, k + 1, 1), hel(d, k + 1, 2), hel(d, k + 1, 3));
        }
    if (sw & SMARKER) {
        // row 1's x marks the rows that end a piece; row 1 is never drawn
        double mark = npts > 0 ? hel(d, 1, 1) : 0;
        bool pen = false;
        for (int32_t i = 2; i <= npts; ++i) {
            if (hel(d, i, 1) == mark) {
                pen = false;
                continue;
            }
            if (pen) trazio::DDRAW3(hel(d, i, 1), hel(d, i, 2), hel(d, i, 3));
            else trazio::DMOVE3(hel(d, i, 1), hel(d, i, 2), hel(d, i, 3));
            pen = true;
        }
    }
    if (sw & SNEEDLES) {
        // under the surface transform T alone each needle drops vertically
        // in world space to the bottom of the box
        double Ti[16];
        if (trazio::DINVERSE(Ti, T))
            for (int32_t i = 1; i <= npts; ++i) {
                double p[3] = {hel(d, i, 1), hel(d, i, 2), hel(d, i, 3)};
                double q[3] = {p[0], p[1], p[2]};
                trazio::DVMULT(&q[0], &q[1], &q[2], T);
                q[2] = v->boxmin[2];
                trazio::DVMULT(&q[0], &q[1], &q[2], Ti);
                trazio::DMOVE3(p[0], p[1], p[2]);
                trazio::DDRAW3(q[0], q[1], q[2]);
            }
    }
    if (r->pointtype != 0) markers(r, v, npts);
}

}  // namespace tavo
