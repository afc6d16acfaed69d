// Polygon intersection and box clipping: a planar polygon in world space cut
// to the clip box of its window. A frame in the polygon's plane turns the
// polygon and the box's section by that plane into 2D polygons; they are
// intersected by the vertex-ring method (each polygon a ring of nodes
// classified against the other, the boundary crossings inserted into both
// rings as shared nodes, the result traced along the parts of either
// boundary that lie inside the other) and the pieces mapped back.
//
// The rings and their tracing follow K. Weiler and P. Atherton, Hidden
// surface removal using polygon area sorting, Computer Graphics (SIGGRAPH
// 77) 11 (1977) 214-222; a node's class comes from the crossings of a ray
// (the parity rule). Edge parameters within 1e-10 of an end snap to it, and
// points within 1e-10 of each other merge: tolerances in units of half the
// polygon's extent in each coordinate, the work being done about the
// polygon's centre in those units with the box's faces beyond the polygon
// moved in to it, so that a box far out, tiny or long in one direction
// clips alike (clip3d_test.cpp BoxClip.AtTheEndsOfTheRange: boxes near
// 1E-170, 1E-300 and 1E200; BoxClip.FarFacesCutAsNearFaces: faces that cut
// nothing out at +-1E4 to +-1E300). Accuracy (tests/graphs/views/
// clip3d_test.cpp BoxClip.PiecesInTheBoxOnThePlane: 2,000 random planar quads
// through boxes of sizes 1e-2 to 1e2, against long double): every point of
// the pieces within 1e-13 of the box's size inside the box and within 1e-14
// of it on the quad's plane; over 100,000 such quads the worst were 1.1e-13
// (a quad whose sides are 6e-4 of a radian from parallel, where the frame of
// its plane is poorly conditioned; 8.0e-14 with the work in units of the
// box's side) and 7.5e-16. The area of a cut unit square within 1e-9.
#include <cfloat>
#include <cmath>
#include <vector>

#include "core/mathfns.h"
#include "core/samesign.h"
#include "graphs/views/view3d.h"
#include "trazio/core/transform.h"

namespace tavo {

namespace {

constexpr double SEP = 1e300;  // the x of a separator slot

// ---------------------------------------------------------------- rings

// Node classes against the other polygon.
constexpr int INSIDE = 1, OUTSIDE = 2, ONEDGE = 3, VISITED = 0;

struct vnode {
    double x, y;
    int cls;
    int next[2];  // successor on ring A (0) and ring B (1); -1 when not on it
};

struct ring {
    int first;   // first node
    int count;   // the polygon's own vertices
    double x0, y0, x1, y1;  // bounding box
    const std::vector<double> *pts;  // own vertices as x, y pairs
};

// The pool of one intersection: the rings' own vertices and every crossing
// node, sized to what the two polygons can need (each pair of edges crosses
// at most once), so that it is never overrun.
struct rings {
    std::vector<vnode> pool;
    ring r[2];

    double px(const ring &h, int k) const { return (*h.pts)[2 * size_t(k)]; }
    double py(const ring &h, int k) const { return (*h.pts)[2 * size_t(k) + 1]; }

    int newnode(double x, double y, int cls) {
        pool.push_back({x, y, cls, {-1, -1}});
        return int(pool.size()) - 1;
    }
};

void buildpnode(const std::vector<double> &pts, ring &h) {
    h.count = int(pts.size() / 2);
    h.pts = &pts;
    h.x0 = h.y0 = MAXPOSV;
    h.x1 = h.y1 = -MAXPOSV;
    for (int k = 0; k < h.count; ++k) {
        h.x0 = std::fmin(h.x0, pts[2 * size_t(k)]);
        h.x1 = std::fmax(h.x1, pts[2 * size_t(k)]);
        h.y0 = std::fmin(h.y0, pts[2 * size_t(k) + 1]);
        h.y1 = std::fmax(h.y1, pts[2 * size_t(k) + 1]);
    }
}

// Where (x, y) lies against the polygon of header h: 1 inside, 2 outside, 3
// on its boundary (crossings of a ray towards +x).
int insidepoly(double x, double y, const ring &h) {
    if (h.count < 0) return OUTSIDE;
    if (x < h.x0 || x > h.x1 || y < h.y0 || y > h.y1) return OUTSIDE;
    const std::vector<double> &p = *h.pts;
    int crossings = 0;
    for (int k = 0; k < h.count; ++k) {
        int k2 = (k + 1) % h.count;
        double ax = p[2 * size_t(k)], ay = p[2 * size_t(k) + 1], bx = p[2 * size_t(k2)], by = p[2 * size_t(k2) + 1];
        if ((x == ax && y == ay) || (x == bx && y == by)) return ONEDGE;
        double Lx = ax, Ly = ay, Ux = bx, Uy = by;
        if (Ly > Uy) std::swap(Lx, Ux), std::swap(Ly, Uy);
        if (Ly <= y && y < Uy) {
            double e = (Ly - Uy) * (x - Lx) - (Lx - Ux) * (y - Ly);
            if (e == 0) return ONEDGE;
            if (e > 0) ++crossings;
        } else if (Ly == y && Uy == y && x >= std::fmin(Lx, Ux) && x <= std::fmax(Lx, Ux)) {
            return ONEDGE;
        }
    }
    return crossings % 2 ? INSIDE : OUTSIDE;
}

// The nodes of one ring: each own vertex classified against the other
// polygon, linked on its own ring r.
void initvnode(rings &R, int r) {
    ring &h = R.r[r];
    const ring &other = R.r[1 - r];
    int first = int(R.pool.size());
    for (int k = 0; k < h.count; ++k) {
        int n = R.newnode(R.px(h, k), R.py(h, k), insidepoly(R.px(h, k), R.py(h, k), other));
        R.pool[size_t(n)].next[r] = k + 1 < h.count ? n + 1 : first;
    }
    h.first = first;
}

// 1 when c lies in [a, b) going from a to b.
bool within(double a, double b, double c) { return a <= b ? (a <= c && c < b) : (a >= c && c > b); }

// Links node into ring r on the sub-edge between from and to that holds it;
// a point that no sub-edge holds (rounding) goes in before to.
void insert(rings &R, int from, int to, int node, int r) {
    vnode &n = R.pool[size_t(node)];
    int p = from;
    for (size_t steps = 0; steps <= R.pool.size(); ++steps) {
        int s = R.pool[size_t(p)].next[r];
        if (s < 0) return;
        const vnode &P = R.pool[size_t(p)], &S = R.pool[size_t(s)];
        bool byy = std::fabs(P.x - S.x) < std::fabs(P.y - S.y);
        if (s == to || (byy ? within(P.y, S.y, n.y) : within(P.x, S.x, n.x))) {
            n.next[r] = s;
            R.pool[size_t(p)].next[r] = node;
            return;
        }
        p = s;
    }
}

struct crossing {
    double x, y, u, v;
    int status;  // -1 none (parallel), 0 the lines cross, 1 collinear
};

double snap(double t) {
    if (std::fabs(t) < 1e-10) return 0;
    if (std::fabs(t - 1) < 1e-10) return 1;
    return t;
}

crossing lintersect(const vnode &a1, const vnode &a2, const vnode &b1, const vnode &b2) {
    crossing c{0, 0, 0, 0, -1};
    double det = (a2.y - a1.y) * (b2.x - b1.x) - (a2.x - a1.x) * (b2.y - b1.y);
    if (std::fabs(det) > 1e-10) {
        c.v = ((a2.x - a1.x) * (b1.y - a1.y) - (a2.y - a1.y) * (b1.x - a1.x)) / det;
        c.u = ((b2.x - b1.x) * (b1.y - a1.y) - (b2.y - b1.y) * (b1.x - a1.x)) / det;
        if (c.u < -1e-10 || c.u > 1.0000000001 || c.v < -1e-10 || c.v > 1.0000000001) return c;
        c.status = 0;
        if (c.u < 1e-10) c.u = 0;
        if (c.u > 0.9999999999) c.u = 1;
        if (c.v < 1e-10) c.v = 0;
        if (c.v > 0.9999999999) c.v = 1;
        c.x = a1.x + c.u * (a2.x - a1.x);
        c.y = a1.y + c.u * (a2.y - a1.y);
        return c;
    }
    if (std::fabs((a2.y - a1.y) * (b1.x - a2.x) - (b1.y - a2.y) * (a2.x - a1.x)) >= 1e-10) return c;
    // collinear: a2's place along b and b2's place along a
    if (std::fabs(b2.x - b1.x) > 1e-10) c.v = (a2.x - b1.x) / (b2.x - b1.x);
    else if (std::fabs(b2.y - b1.y) > 1e-10) c.v = (a2.y - b1.y) / (b2.y - b1.y);
    else return c;
    if (a2.x != a1.x) c.u = (b2.x - a1.x) / (a2.x - a1.x);
    else if (a2.y != a1.y) c.u = (b2.y - a1.y) / (a2.y - a1.y);
    else return c;
    c.status = 1;
    c.u = snap(c.u);
    c.v = snap(c.v);
    return c;
}

bool open01(double t) { return t > 0 && t < 1; }

// The kind of meeting of edge a1-a2 with edge b1-b2: 0 none, 1 a proper
// crossing, 2 a2 and b2 coincide, 3 b2 lies on a, 4 a2 lies on b, 5 both.
int lintsec2(const crossing &c) {
    if (c.status < 0) return 0;
    if (c.status == 0) {
        if (c.u == 1 && c.v == 1) return 2;
        if (c.u == 1 && c.v != 0) return 4;
        if (c.v == 1 && c.u != 0) return 3;
        if (c.u == 0 || c.u == 1 || c.v == 0 || c.v == 1) return 0;
        return 1;
    }
    if (c.u == 1 && c.v == 1) return 2;
    if (!open01(c.v)) return open01(c.u) ? 3 : 0;
    return open01(c.u) ? 5 : 4;
}

// Inserts the meetings of edge a-e of ring A with every edge of ring B; a
// B vertex that coincides with e takes e's place (e follows it).
void lpintersect(rings &R, int a, int &e) {
    ring &B = R.r[1];
    for (int k = 0; k < B.count; ++k) {
        int b = B.first + k;
        // B's own vertices are consecutive pool entries from its first
        int b2 = k + 1 < B.count ? b + 1 : B.first;
        crossing c = lintersect(R.pool[size_t(a)], R.pool[size_t(e)], R.pool[size_t(b)], R.pool[size_t(b2)]);
        switch (lintsec2(c)) {
            case 1: {
                int n = R.newnode(c.x, c.y, ONEDGE);
                insert(R, a, e, n, 0);
                insert(R, b, b2, n, 1);
                break;
            }
            case 2: {
                if (R.pool[size_t(b2)].next[0] >= 0 || b2 == e) break;
                int pred = a;
                for (size_t steps = 0; steps <= R.pool.size() && R.pool[size_t(pred)].next[0] != e; ++steps)
                    pred = R.pool[size_t(pred)].next[0];
                if (R.pool[size_t(pred)].next[0] != e) break;
                R.pool[size_t(b2)].next[0] = R.pool[size_t(e)].next[0];
                R.pool[size_t(pred)].next[0] = b2;
                R.pool[size_t(e)].next[0] = -1;
                if (R.r[0].first == e) R.r[0].first = b2;
                R.pool[size_t(b2)].cls = ONEDGE;
                e = b2;
                break;
            }
            case 5:
                if (R.pool[size_t(e)].next[1] < 0) {
                    R.pool[size_t(e)].cls = ONEDGE;
                    insert(R, b, b2, e, 1);
                }
                [[fallthrough]];
            case 3:
                if (R.pool[size_t(b2)].next[0] < 0) {
                    R.pool[size_t(b2)].cls = ONEDGE;
                    insert(R, a, e, b2, 0);
                }
                break;
            case 4:
                if (R.pool[size_t(e)].next[1] < 0) {
                    R.pool[size_t(e)].cls = ONEDGE;
                    insert(R, b, b2, e, 1);
                }
                break;
            default: break;
        }
    }
}

void buildrings(rings &R) {
    initvnode(R, 0);
    initvnode(R, 1);
    const ring &A = R.r[0], &B = R.r[1];
    if (A.x0 > B.x1 || A.x1 < B.x0 || A.y0 > B.y1 || A.y1 < B.y0) return;
    int firstA = A.first, start = A.first;
    for (int k = 0; k < A.count; ++k) {
        int end = k + 1 < A.count ? firstA + k + 1 : R.r[0].first;
        lpintersect(R, start, end);
        start = end;
    }
}

// Where the edge p-q of ring r lies against the other polygon: 1 inside,
// 2 outside, 3 on its boundary.
int edgestate(const rings &R, int p, int q, int r) {
    const vnode &P = R.pool[size_t(p)], &Q = R.pool[size_t(q)];
    if (P.cls == INSIDE || Q.cls == INSIDE) return INSIDE;
    if (P.cls == OUTSIDE || Q.cls == OUTSIDE) return OUTSIDE;
    return insidepoly((P.x + Q.x) / 2, (P.y + Q.y) / 2, R.r[1 - r]);
}

// Whether p-q is also an edge of ring r (in either direction).
bool sharededge(const rings &R, int p, int q, int r) {
    return R.pool[size_t(p)].next[r] == q || R.pool[size_t(q)].next[r] == p;
}

void appendslot(std::vector<double> &out, double x, double y) {
    out.push_back(x);
    out.push_back(y);
}

}  // namespace

std::vector<double> polyintersect(const std::vector<double> &A, const std::vector<double> &B) {
    rings R;
    size_t na = A.size() / 2, nb = B.size() / 2;
    R.pool.reserve(na + nb + na * nb + 1);
    buildpnode(A, R.r[0]);
    buildpnode(B, R.r[1]);
    buildrings(R);
    // slots from index 2 on (index 0 the count, 1 unused); a separator first
    std::vector<double> out{0, 0};
    appendslot(out, SEP, SEP);
    size_t limit = 2 * R.pool.size() + 2;  // no trace can be longer than the two rings
    int firstA = R.r[0].first;
    int p = firstA;
    bool traced = false;
    for (size_t scan = 0; scan <= limit && p >= 0; ++scan) {
        vnode &P = R.pool[size_t(p)];
        int q = P.next[0];
        if (q < 0) break;
        if (P.cls == VISITED) {
            if (p == firstA) break;
            p = q;
            continue;
        }
        if (edgestate(R, p, q, 0) == OUTSIDE && !sharededge(R, p, q, 1)) {
            P.cls = VISITED;
            p = q;
            continue;
        }
        // a piece from p, along ring A while inside B, else along B
        int start = p, r = 0;
        for (size_t steps = 0; steps <= limit; ++steps) {
            appendslot(out, R.pool[size_t(p)].x, R.pool[size_t(p)].y);
            R.pool[size_t(p)].cls = VISITED;
            p = q;
            if (p == start) break;
            q = R.pool[size_t(p)].next[r];
            if (q < 0) break;
            if (edgestate(R, p, q, r) != INSIDE || sharededge(R, p, q, 1 - r)) {
                r = 1 - r;
                q = R.pool[size_t(p)].next[r];
                if (q < 0) break;
            }
        }
        appendslot(out, SEP, SEP);
        traced = true;
        p = start;
    }
    // B wholly inside A
    if (!traced && R.r[1].count > 0 && R.pool[size_t(R.r[1].first)].cls == INSIDE) {
        int b = R.r[1].first;
        for (size_t steps = 0; steps <= limit; ++steps) {
            appendslot(out, R.pool[size_t(b)].x, R.pool[size_t(b)].y);
            b = R.pool[size_t(b)].next[1];
            if (b < 0 || b == R.r[1].first) break;
        }
        appendslot(out, SEP, SEP);
    }
    out[0] = double(out.size() / 2 - 1);
    return out;
}

// ---------------------------------------------------------------- box clip

namespace {

bool near3(const double *a, const double *b) {
    return std::fabs(a[0] - b[0]) <= 1e-10 && std::fabs(a[1] - b[1]) <= 1e-10 && std::fabs(a[2] - b[2]) <= 1e-10;
}

void normalize(double v[3]) {
    double len = sqrtTAVO(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len == 0) return;
    for (int k = 0; k < 3; ++k) v[k] /= len;
}

// The point where the box edge from p to q meets the plane z = 0 of the
// frame, if it does.
bool interz(const double p[3], const double q[3], double *x, double *y) {
    double zp = p[2], zq = q[2];
    // by the signs, not their product, which is 0 for two heights below
    // 1e-162 and would take such an edge to meet the plane
    if ((zp != 0 && zq != 0 && samesign(zp, zq)) || (zp == 0 && zq <= 0) || (zq == 0 && zp <= 0)) return false;
    double t = -zp / (zq - zp);
    *x = p[0] + (q[0] - p[0]) * t;
    *y = p[1] + (q[1] - p[1]) * t;
    return true;
}

// The section of the box (its eight corners in frame coordinates) by the
// plane z = 0: one point per box edge that meets it.
std::vector<double> zcutbox(const double corner[8][3]) {
    static const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                     {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    std::vector<double> s;
    for (const auto &e : edges) {
        double x, y;
        if (interz(corner[e[0]], corner[e[1]], &x, &y)) appendslot(s, x, y);
    }
    return s;
}

// Orders the points of a convex polygon counter-clockwise by their angle
// about the centroid of the first three points not on one line; points all
// on one line leave none.
void convexCCW(std::vector<double> &S) {
    size_t n = S.size() / 2;
    if (n < 3) return;
    auto X = [&](size_t i) { return S[2 * i]; };
    auto Y = [&](size_t i) { return S[2 * i + 1]; };
    size_t i = 0;
    while (i + 2 < n && (X(i) - X(i + 1)) * (Y(i) - Y(i + 2)) == (X(i) - X(i + 2)) * (Y(i) - Y(i + 1))) ++i;
    if (i + 2 >= n) {
        S.clear();
        return;
    }
    double cx = (X(i) + X(i + 1) + X(i + 2)) / 3, cy = (Y(i) + Y(i + 1) + Y(i + 2)) / 3;
    std::vector<double> key(n);
    for (size_t k = 0; k < n; ++k) key[k] = std::atan2(Y(k) - cy, X(k) - cx);
    // a stable insertion sort by the key
    for (size_t k = 1; k < n; ++k) {
        double kk = key[k], kx = X(k), ky = Y(k);
        size_t j = k;
        while (j > 0 && key[j - 1] > kk) {
            key[j] = key[j - 1];
            S[2 * j] = S[2 * j - 2];
            S[2 * j + 1] = S[2 * j - 1];
            --j;
        }
        key[j] = kk;
        S[2 * j] = kx;
        S[2 * j + 1] = ky;
    }
}

// Merges consecutive points equal within 1e-10 and drops a last point equal
// to the first.
void mergeequal(std::vector<double> &S) {
    std::vector<double> m;
    for (size_t k = 0; k + 1 < S.size(); k += 2) {
        size_t n = m.size();
        if (n >= 2 && std::fabs(m[n - 2] - S[k]) <= 1e-10 && std::fabs(m[n - 1] - S[k + 1]) <= 1e-10) continue;
        appendslot(m, S[k], S[k + 1]);
    }
    size_t n = m.size();
    if (n >= 4 && std::fabs(m[n - 2] - m[0]) <= 1e-10 && std::fabs(m[n - 1] - m[1]) <= 1e-10) m.resize(n - 2);
    S.swap(m);
}

// An empty result record.
std::vector<double> emptyrecord() { return {0, 2, 0}; }

}  // namespace

// A polygon whose points all lie in the box comes back unchanged: within
// INSIDETOL of the smaller of the box's side and the polygon's extent in
// each coordinate, and INSIDEULPS units of the last place of the point's
// largest coordinate. Corners that went through a transform miss a box equal
// to the data's by their rounding: such quads went through the plane
// section, and a non-planar one was redrawn flat, a corner quad of a grid was
// lost and slivers showed along the faces (images_test.cpp
// BoxClipOfTheDataBoxDrawsTheUnclippedPicture; clip3d_test.cpp); a rounding
// that grows with the coordinates does so beside 1E8 whatever the box's side
// (images_test.cpp BoxClipFarFromZeroDrawsAsNearZero). Each coordinate has
// its own tolerance: one taken from the box's longest side let a box with z
// faces at +-1E9 hold all of a surface in 0..1 that its x faces cut
// (images_test.cpp BoxClipWithFarFacesDrawsAsWithFacesOnTheData).
constexpr double INSIDETOL = 1e-9;
constexpr double INSIDEULPS = 16;

// How far beyond the polygon, in half its extent, the box's faces are moved
// in before the plane section: faces that far out cut nothing.
constexpr double FACEREACH = 3;

std::vector<double> boxclip(const std::vector<double> &P, const double boxlo[3], const double boxhi[3]) {
    int m = int(P[0]);
    // a box given from high to low clips as the box it spans
    double lo[3], hi[3];
    for (int c = 0; c < 3; ++c) {
        lo[c] = std::fmin(boxlo[c], boxhi[c]);
        hi[c] = std::fmax(boxlo[c], boxhi[c]);
    }
    std::vector<double> V;  // the points, three doubles each
    double qlo[3] = {MAXPOSV, MAXPOSV, MAXPOSV}, qhi[3] = {-MAXPOSV, -MAXPOSV, -MAXPOSV};
    for (int k = 1; k <= m; ++k) {
        const double *s = &P[3 * size_t(k)];
        if (s[0] >= SEP) continue;
        for (int c = 0; c < 3; ++c) {
            qlo[c] = std::fmin(qlo[c], s[c]);
            qhi[c] = std::fmax(qhi[c], s[c]);
        }
        V.insert(V.end(), s, s + 3);
    }
    if (V.empty()) return P;
    bool allin = true;
    for (size_t k = 0; k < V.size() && allin; k += 3) {
        const double *s = &V[k];
        double largest = std::fmax(std::fabs(s[0]), std::fmax(std::fabs(s[1]), std::fabs(s[2])));
        for (int c = 0; c < 3; ++c) {
            double tol = INSIDETOL * std::fmin(hi[c] - lo[c], qhi[c] - qlo[c]) + INSIDEULPS * DBL_EPSILON * largest;
            allin = allin && s[c] >= lo[c] - tol && s[c] <= hi[c] + tol;
        }
    }
    if (allin) return P;
    // The work is done about the polygon's centre, each coordinate in units
    // of half the polygon's extent in it (of its largest half extent where it
    // has none), and the box's faces beyond the polygon are moved in to
    // FACEREACH of those units: the cut is the same, and the polygon and the
    // box's section are both of size about 1, where the tolerances below
    // hold, whatever the box. Absolute tolerances merged every point of a
    // box near 1E-170 into one (BoxClip.AtTheEndsOfTheRange); in units of
    // the box's largest side, faces out at +-1E4 or +-1E6 across the data
    // left slivers and flaps (images_test.cpp
    // BoxClipWithFarFacesDrawsAsWithFacesOnTheData).
    double centre[3], unit[3], largesthalf = 0;
    for (int c = 0; c < 3; ++c) {
        centre[c] = qlo[c] == qhi[c] ? qlo[c] : qlo[c] / 2 + qhi[c] / 2;
        unit[c] = qhi[c] / 2 - qlo[c] / 2;
        largesthalf = std::fmax(largesthalf, unit[c]);
    }
    double ulo[3], uhi[3];
    for (int c = 0; c < 3; ++c) {
        if (!(unit[c] > 0)) unit[c] = largesthalf > 0 ? largesthalf : 1;
        ulo[c] = std::fmax((lo[c] - centre[c]) / unit[c], -FACEREACH);
        uhi[c] = std::fmin((hi[c] - centre[c]) / unit[c], FACEREACH);
        // the polygon wholly beyond a face
        if (ulo[c] > uhi[c]) return emptyrecord();
    }
    for (size_t k = 0; k < V.size(); ++k) V[k] = (V[k] - centre[k % 3]) / unit[k % 3];
    // repeated points go, and a last point equal to the first in x and y
    std::vector<double> W;
    for (size_t k = 0; k < V.size(); k += 3)
        if (W.empty() || !near3(&W[W.size() - 3], &V[k])) W.insert(W.end(), &V[k], &V[k] + 3);
    size_t n = W.size() / 3;
    if (n >= 2 && std::fabs(W[3 * (n - 1)] - W[0]) <= 1e-10 && std::fabs(W[3 * (n - 1) + 1] - W[1]) <= 1e-10) {
        W.resize(3 * (n - 1));
        --n;
    }
    if (n < 3) return emptyrecord();
    auto pt = [&](size_t k) { return &W[3 * k]; };
    // the frame: from the first point lowest in x (in y when x is constant),
    // along its two edges
    int c = 0;
    bool constx = true;
    for (size_t k = 1; k < n; ++k) constx = constx && pt(k)[0] == pt(0)[0];
    if (constx) c = 1;
    size_t i0 = 0;
    for (size_t k = 1; k < n; ++k)
        if (pt(k)[c] < pt(i0)[c]) i0 = k;
    size_t prev = (i0 + n - 1) % n, next = (i0 + 1) % n, j0 = i0;
    if (pt(prev)[c] == pt(i0)[c]) {
        while (pt(next)[c] == pt(i0)[c]) {
            next = (next + 1) % n;
            if (next == i0) return emptyrecord();
        }
        j0 = (next + n - 1) % n;
    }
    double a1[3], a2[3], a3[3];
    for (int k = 0; k < 3; ++k) {
        a1[k] = pt(i0)[k] - pt(prev)[k];
        a2[k] = pt(next)[k] - pt(j0)[k];
    }
    normalize(a1);
    normalize(a2);
    a3[0] = a1[1] * a2[2] - a1[2] * a2[1];
    a3[1] = a1[2] * a2[0] - a1[0] * a2[2];
    a3[2] = a1[0] * a2[1] - a1[1] * a2[0];
    double R[16] = {a1[0], a1[1], a1[2], 0, a2[0], a2[1], a2[2], 0, a3[0], a3[1], a3[2], 0,
                    pt(i0)[0], pt(i0)[1], pt(i0)[2], 1};
    double M[16];
    // parallel edges at the lowest point: the polygon has no area here
    if (!trazio::DINVERSE(M, R)) return emptyrecord();
    std::vector<double> A;
    for (size_t k = 0; k < n; ++k) {
        double q[3] = {pt(k)[0], pt(k)[1], pt(k)[2]};
        trazio::DVMULT(&q[0], &q[1], &q[2], M);
        appendslot(A, q[0], q[1]);
    }
    double corner[8][3];
    for (int k = 0; k < 8; ++k) {
        for (int i = 0; i < 3; ++i) corner[k][i] = (k >> i) & 1 ? uhi[i] : ulo[i];
        trazio::DVMULT(&corner[k][0], &corner[k][1], &corner[k][2], M);
    }
    std::vector<double> S = zcutbox(corner);
    convexCCW(S);
    mergeequal(S);
    if (S.size() < 6) return emptyrecord();
    std::vector<double> I = polyintersect(A, S);
    int slots = int(I[0]);
    std::vector<double> out(3 * size_t(slots) + 3);
    out[0] = slots;
    out[1] = 2;
    for (int k = 1; k <= slots; ++k) {
        double x = I[2 * size_t(k)], y = I[2 * size_t(k) + 1], z = 0;
        bool point = x < SEP;
        if (point) {
            trazio::DVMULT(&x, &y, &z, R);
            x = centre[0] + x * unit[0];
            y = centre[1] + y * unit[1];
            z = centre[2] + z * unit[2];
        }
        out[3 * size_t(k)] = x;
        out[3 * size_t(k) + 1] = y;
        out[3 * size_t(k) + 2] = point ? z : 0;
    }
    return out;
}

}  // namespace tavo
