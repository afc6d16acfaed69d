// View-volume clipping of the hidden-line polygons: the reentrant (pipelined)
// clipper that passes each eye-space vertex through the five planes of the
// view pyramid in turn, each plane remembering its first and last vertex,
// and closes the polygon plane by plane; the result comes out projected to
// the window.
//
// I. E. Sutherland and G. W. Hodgman, Reentrant polygon clipping, Comm. ACM
// 17 (1974) 32-42. A crossing with a side plane is put exactly on it (its z
// is set from its x or y), so it projects onto the window's edge; a later
// plane may move it by rounding. Accuracy (tests/graphs/views/clip3d_test.cpp:
// random polygons of 3 to 6 vertices in front of the eye, scales 1e-3 to
// 1e3, against their projections in long double): no vertex beyond the view
// square by more than 1e-14, every vertex but the square's corners within
// 1e-13 of the projected polygon's boundary (measured over 200,000: 5.3e-15
// and 9.8e-15, 44 units of 2^-52 of the square's half-width). Points with z
// exactly 0 (at the eye) come out undivided.
#include <vector>

#include "graphs/views/view3d.h"

namespace tavo {

namespace {

struct point3 {
    double x, y, z;
};

// Planes 1..5, inside when x >= -z, x <= z, y >= -z, y <= z, z >= 0.
bool inside(const point3 &p, int k) {
    switch (k) {
        case 1: return p.x >= -p.z;
        case 2: return p.x <= p.z;
        case 3: return p.y >= -p.z;
        case 4: return p.y <= p.z;
        default: return p.z >= 0;
    }
}

// Whether the parameter t of a crossing lies on the segment (a quotient that
// is not a number does not).
bool onsegment(double t) { return t >= 0 && t <= 1; }

// Whether the segment from P to S meets plane k.
bool cross(const point3 &P, const point3 &S, int k) {
    double D, t;
    switch (k) {
        case 1:
            D = (P.z - S.z) + (P.x - S.x);
            t = (P.z + P.x) / D;
            break;
        case 2:
            D = (S.z - P.z) + (P.x - S.x);
            t = (P.x - P.z) / D;
            break;
        case 3:
            D = (P.z - S.z) + (P.y - S.y);
            t = (P.z + P.y) / D;
            break;
        case 4:
            D = (S.z - P.z) + (P.y - S.y);
            t = (P.y - P.z) / D;
            break;
        default:
            return (S.z > P.z && S.z >= 0 && P.z <= 0) || (S.z < P.z && P.z >= 0 && S.z <= 0);
    }
    return D != 0 && onsegment(t);
}

// The point where the segment from P to S meets plane k, exactly on it.
point3 findinter(const point3 &P, const point3 &S, int k) {
    point3 I;
    double t;
    switch (k) {
        case 1: t = (P.z + P.x) / (P.x - S.x + P.z - S.z); break;
        case 2: t = (P.x - P.z) / (S.z - P.z + P.x - S.x); break;
        case 3: t = (P.z + P.y) / (P.y - S.y + P.z - S.z); break;
        case 4: t = (P.y - P.z) / (S.z - P.z + P.y - S.y); break;
        default:
            I.z = 0;
            I.x = P.x - (P.x - S.x) * P.z / (P.z - S.z);
            I.y = P.y - (P.y - S.y) * P.z / (P.z - S.z);
            return I;
    }
    I.x = P.x + (S.x - P.x) * t;
    I.y = P.y + (S.y - P.y) * t;
    I.z = k == 1 ? -I.x : k == 2 ? I.x : k == 3 ? -I.y : I.y;
    return I;
}

// The state of one polygon's clipping: per plane whether it still waits
// for its first vertex, its first and its last vertex.
struct clipper {
    bool pending[6];
    point3 first[6], last[6];
    bool parallel;
    std::vector<double> &out;
    int added = 0;

    void emit(const point3 &p) {
        if (!parallel && p.z != 0) {
            out.push_back(p.x / p.z);
            out.push_back(p.y / p.z);
        } else {
            out.push_back(p.x);
            out.push_back(p.y);
        }
        ++added;
    }

    void passon(const point3 &p, int k) {
        if (k <= 4) clipthis(p, k + 1);
        else emit(p);
    }

    // One stage: the crossing of the edge from the plane's last vertex, then
    // the vertex itself when it is inside.
    void clipthis(const point3 &p, int k) {
        if (pending[k]) {
            first[k] = p;
            pending[k] = false;
        } else if (cross(p, last[k], k)) {
            passon(findinter(p, last[k], k), k);
        }
        last[k] = p;
        if (inside(p, k)) passon(p, k);
    }

    // The edge from each plane's last vertex back to its first, plane by
    // plane; a plane's closing may feed the later planes before they close.
    void close() {
        for (int k = 1; k <= 5; ++k) {
            if (pending[k]) continue;
            if (cross(last[k], first[k], k)) passon(findinter(last[k], first[k], k), k);
        }
    }
};

}  // namespace

int clippoly(const double *V, int16_t parallel, int n, std::vector<double> &out) {
    clipper c{{true, true, true, true, true, true}, {}, {}, parallel != 0, out};
    for (int k = 1; k <= n; ++k) c.clipthis(point3{V[3 * k - 2], V[3 * k - 1], V[3 * k]}, 1);
    c.close();
    return c.added;
}

}  // namespace tavo
