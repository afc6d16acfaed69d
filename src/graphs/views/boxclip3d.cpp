// Polygon intersection and box clipping. The box clip cuts a polygon in
// world space to the clip box of its window, face after face. The polygon
// intersection takes two polygons of the plane by the vertex-ring method
// (each polygon a ring of nodes classified against the other, the boundary
// crossings inserted into both rings as shared nodes, the result traced
// along the parts of either boundary that lie inside the other).
//
// The rings and their tracing follow K. Weiler and P. Atherton, Hidden
// surface removal using polygon area sorting, Computer Graphics (SIGGRAPH
// 77) 11 (1977) 214-222; a node's class comes from the crossings of a ray
// (the parity rule). Edge parameters within 1e-10 of an end snap to it
// (clip3d_test.cpp PolyIntersect.AgainstTheReference).
#include <cfloat>
#include <cmath>
#include <vector>

#include "core/maxpos.h"
#include "graphs/views/view3d.h"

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

// A point of the polygon being clipped, and whether it is one of the
// polygon's own corners (kept where it is) or a point made on an edge.
struct cpoint {
    double c[3];
    bool corner;
};

// Within the tolerance of a face: the inside test of each plane takes as
// inside a point beyond the face by no more than tol(p, c). INSIDETOL of
// the smaller of the box's side and the polygon's extent in coordinate c,
// and INSIDEULPS units of the last place of the point's largest coordinate.
// Corners that went through a transform miss a box equal to the data's by
// their rounding: a grid's corner quad was lost and slivers showed along the
// faces (images_test.cpp BoxClipOfTheDataBoxDrawsTheUnclippedPicture;
// clip3d_test.cpp BoxClip.QuadsOnTheFacesComeBackUnchanged); a rounding that
// grows with the coordinates does so beside 1E8 whatever the box's side
// (images_test.cpp BoxClipFarFromZeroDrawsAsNearZero). Each coordinate has
// its own tolerance: one taken from the box's longest side let a box with z
// faces at +-1E9 hold all of a surface in 0..1 that its x faces cut
// (images_test.cpp BoxClipWithFarFacesDrawsAsWithFacesOnTheData).
constexpr double INSIDETOL = 1e-9;
constexpr double INSIDEULPS = 16;

struct clipbox {
    double lo[3], hi[3];
    double room[3];  // INSIDETOL of the smaller of the box's side and the polygon's extent

    double tol(const double *p, int c) const {
        double largest = std::fmax(std::fabs(p[0]), std::fmax(std::fabs(p[1]), std::fabs(p[2])));
        return room[c] + INSIDEULPS * DBL_EPSILON * largest;
    }
    // On the inside of the face across c, the low one (high false) or the
    // high one; a coordinate that is no number lies inside no face.
    bool inside(const double *p, int c, bool high) const {
        return high ? p[c] <= hi[c] + tol(p, c) : p[c] >= lo[c] - tol(p, c);
    }
};

// a + t (b - a), in halves, so that two ends far apart of opposite signs do
// not leave the doubles.
double along(double a, double b, double t) { return 2 * (a / 2 + t * (b / 2 - a / 2)); }

// The point where the edge from a (inside the face) to b (beyond it) meets
// the face f across c. Taken from the inside end whichever way the edge is
// walked, so that a quad and its neighbour, which walk their common edge
// the opposite ways, put the same point on it and leave no crack between
// them. An inside end within the tolerance beyond the face is its own
// crossing.
cpoint facecrossing(const cpoint &a, const cpoint &b, int c, double f) {
    double t = (f / 2 - a.c[c] / 2) / (b.c[c] / 2 - a.c[c] / 2);
    if (!(t > 0)) return {{a.c[0], a.c[1], a.c[2]}, false};
    if (t > 1) t = 1;
    cpoint p{{0, 0, 0}, false};
    for (int k = 0; k < 3; ++k) p.c[k] = k == c ? f : along(a.c[k], b.c[k], t);
    return p;
}

// One step of the clipper: the polygon cut by the face across c (the low or
// high one), each edge in turn: its end where it is inside, and its
// crossing with the face where it goes in or out.
std::vector<cpoint> clipface(const std::vector<cpoint> &in, const clipbox &box, int c, bool high) {
    std::vector<cpoint> out;
    size_t n = in.size();
    double f = high ? box.hi[c] : box.lo[c];
    for (size_t k = 0; k < n; ++k) {
        const cpoint &a = in[k], &b = in[(k + 1) % n];
        bool ain = box.inside(a.c, c, high), bin = box.inside(b.c, c, high);
        if (ain) out.push_back(a);
        if (ain && !bin) out.push_back(facecrossing(a, b, c, f));
        else if (!ain && bin) out.push_back(facecrossing(b, a, c, f));
    }
    return out;
}

// Whether p and q are one point to the tolerances of the faces.
bool samepoint(const cpoint &p, const cpoint &q, const clipbox &box) {
    for (int c = 0; c < 3; ++c)
        if (!(std::fabs(p.c[c] - q.c[c]) <= std::fmax(box.tol(p.c, c), box.tol(q.c, c)))) return false;
    return true;
}

// Repeated points merged, round the ring: a point made on an edge gives way
// to a corner of the polygon, which stays where it is.
void mergerepeated(std::vector<cpoint> &P, const clipbox &box) {
    std::vector<cpoint> m;
    for (const cpoint &p : P) {
        if (!m.empty() && samepoint(m.back(), p, box)) {
            if (p.corner && !m.back().corner) m.back() = p;
            continue;
        }
        m.push_back(p);
    }
    while (m.size() > 1 && samepoint(m.back(), m.front(), box)) {
        if (m.back().corner && !m.front().corner) m.front() = m.back();
        m.pop_back();
    }
    P.swap(m);
}

// An empty result record.
std::vector<double> emptyrecord() { return {0, 2, 0}; }

}  // namespace

// The polygon is cut by the six faces of the box in world space, one after
// another (I. E. Sutherland and G. W. Hodgman, Reentrant polygon clipping,
// Comm. ACM 17 (1974) 32-42): every corner inside the box stays where it is
// and every new point lies on an edge of the polygon, exactly on the face
// that made it. No frame of the polygon's plane is formed. The quads of a
// grid are not planar where the surface twists; flattened in a frame of its
// own, a cut quad of a saddle covered half of its part of the grid's cell,
// another reached 20% of a cell beyond it, and the cut surface showed holes
// along the cut. Cut along their own edges, neighbouring quads put the same
// points on their common edges: each cut quad covers its part of the cell
// and no more (clip3d_test.cpp BoxClip.CutQuadsCoverTheirFootprints: a
// saddle, the help's sine surface and R's volcano cut across x and y, within
// 1e-12 of the cell, the worst 7.0e-14; images_test.cpp
// BoxClipDrawsTheCutSurface: the cut saddle against the cut surface drawn
// as data). A quad lying in a face lies inside that face's plane and is
// kept, where the frame's section of the box refused every corner of such a
// face (BoxClip.CutQuadsCoverTheirFootprints, the plateaus and domes;
// images_test.cpp BoxClipDrawsTheCutSurface). Faces beyond the polygon cut
// nothing (BoxClip.FarFacesCutAsNearFaces, faces out to +-1E300); the
// crossings are formed in halves, so that coordinates at the ends of the
// range clip alike (BoxClip.AtTheEndsOfTheRange: near 1E-300, 1E-170 and
// 1E200). Accuracy (BoxClip.PiecesInTheBoxOnThePlane, random planar quads
// through boxes of sizes 1e-2 to 1e2 and at the ends of the range, against
// their planes in long double): over 100,000 quads no point of a piece
// beyond the box, and every point within 6.5e-16 of the box's size of the
// quad's plane (the test holds 1e-13 and 1e-14).
std::vector<double> boxclip(const std::vector<double> &P, const double boxlo[3], const double boxhi[3]) {
    int m = int(P[0]);
    clipbox box;
    // a box given from high to low clips as the box it spans
    for (int c = 0; c < 3; ++c) {
        box.lo[c] = std::fmin(boxlo[c], boxhi[c]);
        box.hi[c] = std::fmax(boxlo[c], boxhi[c]);
    }
    std::vector<cpoint> V;
    double qlo[3] = {MAXPOSV, MAXPOSV, MAXPOSV}, qhi[3] = {-MAXPOSV, -MAXPOSV, -MAXPOSV};
    for (int k = 1; k <= m; ++k) {
        const double *s = &P[3 * size_t(k)];
        if (s[0] >= SEP) continue;
        for (int c = 0; c < 3; ++c) {
            qlo[c] = std::fmin(qlo[c], s[c]);
            qhi[c] = std::fmax(qhi[c], s[c]);
        }
        V.push_back({{s[0], s[1], s[2]}, true});
    }
    if (V.empty()) return P;
    // the sides in halves: far faces of opposite signs do not overflow
    for (int c = 0; c < 3; ++c)
        box.room[c] = 2 * INSIDETOL * std::fmin(box.hi[c] / 2 - box.lo[c] / 2, qhi[c] / 2 - qlo[c] / 2);
    bool allin = true;
    for (const cpoint &p : V)
        for (int c = 0; c < 3; ++c) allin = allin && box.inside(p.c, c, false) && box.inside(p.c, c, true);
    // a polygon in the box comes back unchanged: a quad is then drawn from
    // its own eye-space corners
    if (allin) return P;
    for (int c = 0; c < 3 && !V.empty(); ++c)
        for (bool high : {false, true}) V = clipface(V, box, c, high);
    mergerepeated(V, box);
    // fewer than three points have no area
    if (V.size() < 3) return emptyrecord();
    std::vector<double> out{0, 2, 0, SEP, SEP, 0};
    for (const cpoint &p : V) out.insert(out.end(), p.c, p.c + 3);
    out.insert(out.end(), {SEP, SEP, 0});
    out[0] = double(V.size() + 2);
    return out;
}

}  // namespace tavo
