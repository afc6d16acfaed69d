// Clipping of the hidden-line polygons: the view-pyramid clipper against
// points worked out by hand, and the box clip and polygon intersection
// against an independent reference (the area and outline of a convex
// polygon cut plane by plane).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphs/views/view3d.h"

using namespace tavo;

namespace {

// Vertices (x, y, z) one after another, as clippoly reads them from index 1.
std::vector<double> vertices(std::initializer_list<double> v) {
    std::vector<double> out{0};
    out.insert(out.end(), v);
    return out;
}

std::vector<double> clipped(const std::vector<double> &V, bool parallel) {
    std::vector<double> out;
    clippoly(V.data(), parallel, int((V.size() - 1) / 3), out);
    return out;
}

// The area of a polygon of (x, y) pairs (shoelace).
double area(const std::vector<double> &p) {
    double a = 0;
    size_t n = p.size() / 2;
    for (size_t k = 0; k < n; ++k) {
        size_t j = (k + 1) % n;
        a += p[2 * k] * p[2 * j + 1] - p[2 * j] * p[2 * k + 1];
    }
    return std::fabs(a) / 2;
}

// Reference: a polygon cut by the half plane a x + b y <= c (one pass of
// the textbook clipper over the edges).
std::vector<double> halfplane(const std::vector<double> &p, double a, double b, double c) {
    std::vector<double> out;
    size_t n = p.size() / 2;
    for (size_t k = 0; k < n; ++k) {
        size_t j = (k + 1) % n;
        double x0 = p[2 * k], y0 = p[2 * k + 1], x1 = p[2 * j], y1 = p[2 * j + 1];
        double f0 = a * x0 + b * y0 - c, f1 = a * x1 + b * y1 - c;
        if (f0 <= 0) out.insert(out.end(), {x0, y0});
        if ((f0 < 0 && f1 > 0) || (f0 > 0 && f1 < 0)) {
            double t = f0 / (f0 - f1);
            out.insert(out.end(), {x0 + t * (x1 - x0), y0 + t * (y1 - y0)});
        }
    }
    return out;
}

// The pieces of a slot list (separators between them).
std::vector<std::vector<double>> pieces(const std::vector<double> &slots) {
    std::vector<std::vector<double>> out;
    std::vector<double> cur;
    int n = int(slots[0]);
    for (int k = 1; k <= n; ++k) {
        double x = slots[2 * size_t(k)], y = slots[2 * size_t(k) + 1];
        if (x >= 1e300) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur.insert(cur.end(), {x, y});
        }
    }
    return out;
}

}  // namespace

// Wholly inside: the same vertices divided by z (not under the parallel
// flag); wholly behind the eye or beyond one side plane: nothing.
TEST(ClipPoly, InsideBehindOutside) {
    std::vector<double> V = vertices({0, 0, 2, 1, 0, 2, 1, 1, 4});
    EXPECT_EQ(clipped(V, false), (std::vector<double>{0, 0, 0.5, 0, 0.25, 0.25}));
    EXPECT_EQ(clipped(V, true), (std::vector<double>{0, 0, 1, 0, 1, 1}));
    EXPECT_TRUE(clipped(vertices({0, 0, -1, 1, 0, -2, 0, 1, -1}), false).empty());
    EXPECT_TRUE(clipped(vertices({3, 0, 1, 4, 0, 1, 4, 1, 1}), false).empty());
}

// A square crossing the plane x = z at depth 1 loses the part beyond it;
// its projected area is that of the reference cut.
TEST(ClipPoly, CutBySidePlane) {
    std::vector<double> V = vertices({0, -0.5, 1, 2, -0.5, 1, 2, 0.5, 1, 0, 0.5, 1});
    std::vector<double> got = clipped(V, false);
    std::vector<double> want = halfplane({0, -0.5, 2, -0.5, 2, 0.5, 0, 0.5}, 1, 0, 1);
    EXPECT_NEAR(area(got), area(want), 1e-12);
    for (size_t k = 0; k < got.size(); k += 2) EXPECT_LE(got[k], 1 + 1e-12);
}

// A triangle reaching behind the eye is cut at z = 0 before the divide:
// every point that comes out lies in the view square.
TEST(ClipPoly, CutAtTheEye) {
    std::vector<double> got = clipped(vertices({0, 0, 1, 0.5, 0, -1, 0, 0.5, 1}), false);
    ASSERT_GE(got.size(), 6u);
    for (double v : got) {
        EXPECT_LE(std::fabs(v), 1 + 1e-12);
        EXPECT_TRUE(std::isfinite(v));
    }
}

// The intersection of a square with a convex section: against the
// reference cut edge by edge, in area; a section wholly inside gives the
// section; disjoint ones nothing.
TEST(PolyIntersect, AgainstTheReference) {
    struct tcase {
        const char *id;
        std::vector<double> a, b;
    };
    const tcase cases[] = {
        {"overlap", {0, 0, 2, 0, 2, 2, 0, 2}, {1, 1, 3, 1, 3, 3, 1, 3}},
        {"cornercut", {0, 0, 2, 0, 2, 2, 0, 2}, {1, -1, 3, 1, 1, 3, -1, 1}},
        {"inside", {0, 0, 4, 0, 4, 4, 0, 4}, {1, 1, 2, 1, 2, 2, 1, 2}},
        {"around", {1, 1, 2, 1, 2, 2, 1, 2}, {0, 0, 4, 0, 4, 4, 0, 4}},
        {"shared vertex", {0, 0, 2, 0, 2, 2, 0, 2}, {2, 2, 3, 2, 3, 3, 2, 3}},
        {"collinear edge", {0, 0, 2, 0, 2, 2, 0, 2}, {1, 0, 3, 0, 3, 1, 1, 1}},
        {"disjoint", {0, 0, 1, 0, 1, 1, 0, 1}, {5, 5, 6, 5, 6, 6, 5, 6}},
    };
    for (const tcase &c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<double> want = c.a;
        size_t nb = c.b.size() / 2;
        for (size_t k = 0; k < nb; ++k) {
            size_t j = (k + 1) % nb;
            // the inside of a counter-clockwise edge is on its left
            double ex = c.b[2 * j] - c.b[2 * k], ey = c.b[2 * j + 1] - c.b[2 * k + 1];
            want = halfplane(want, ey, -ex, ey * c.b[2 * k] - ex * c.b[2 * k + 1]);
        }
        std::vector<std::vector<double>> got = pieces(polyintersect(c.a, c.b));
        double sum = 0;
        for (const auto &p : got) sum += area(p);
        EXPECT_NEAR(sum, want.size() >= 6 ? area(want) : 0, 1e-9);
        EXPECT_LE(got.size(), 1u);
    }
}

// Box clipping of quads in world space: inside unchanged, outside empty, a
// quad in a plane cut to the box's section, a tilted one by its plane.
TEST(BoxClip, Quads) {
    const double lo[3] = {0.2, 0.1, -1}, hi[3] = {0.8, 0.9, 1};
    auto record = [](std::initializer_list<double> corners) {
        std::vector<double> r{6, 2, 0, 1e300, 1e300, 0};
        r.insert(r.end(), corners);
        r.insert(r.end(), {1e300, 1e300, 0});
        return r;
    };
    std::vector<double> inside = record({0.3, 0.2, 0, 0.4, 0.2, 0, 0.4, 0.3, 0, 0.3, 0.3, 0});
    EXPECT_EQ(boxclip(inside, lo, hi), inside);
    std::vector<double> outside = boxclip(record({2, 2, 0, 3, 2, 0, 3, 3, 0, 2, 3, 0}), lo, hi);
    EXPECT_LE(outside[0], 1);
    // the unit square at z = 0: the box's section 0.2..0.8 by 0.1..0.9
    std::vector<double> r = boxclip(record({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}), lo, hi);
    int slots = int(r[0]);
    ASSERT_GE(slots, 5);
    std::vector<double> xy;
    for (int k = 1; k <= slots; ++k) {
        const double *s = &r[3 * size_t(k)];
        if (s[0] >= 1e300) continue;
        EXPECT_NEAR(s[2], 0, 1e-12);
        EXPECT_GE(s[0], 0.2 - 1e-12);
        EXPECT_LE(s[0], 0.8 + 1e-12);
        EXPECT_GE(s[1], 0.1 - 1e-12);
        EXPECT_LE(s[1], 0.9 + 1e-12);
        xy.insert(xy.end(), {s[0], s[1]});
    }
    EXPECT_NEAR(area(xy), 0.6 * 0.8, 1e-9);
    // a square tilted about the x axis (z = y): the same rectangle seen from above
    r = boxclip(record({0, 0, 0, 1, 0, 1e-9 * 0, 1, 1, 1, 0, 1, 1}), lo, hi);
    xy.clear();
    for (int k = 1; k <= int(r[0]); ++k) {
        const double *s = &r[3 * size_t(k)];
        if (s[0] >= 1e300) continue;
        EXPECT_NEAR(s[2], s[1], 1e-9);
        xy.insert(xy.end(), {s[0], s[1]});
    }
    EXPECT_NEAR(area(xy), 0.6 * 0.8, 1e-9);
    // a box given from high to low clips as the box it spans
    for (const std::vector<double> &q : {inside, record({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}),
                                         record({2, 2, 0, 3, 2, 0, 3, 3, 0, 2, 3, 0})})
        EXPECT_EQ(boxclip(q, hi, lo), boxclip(q, lo, hi));
}

// A quad wholly inside the box comes back unchanged, also when its corners
// lie on the box's faces and miss them by rounding (as corners taken back
// from eye space do), and when it is not planar; one beyond the box by more
// than rounding is cut.
TEST(BoxClip, QuadsOnTheFacesComeBackUnchanged) {
    const double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    auto record = [](std::initializer_list<double> corners) {
        std::vector<double> r{6, 2, 0, 1e300, 1e300, 0};
        r.insert(r.end(), corners);
        r.insert(r.end(), {1e300, 1e300, 0});
        return r;
    };
    const double up = 1 + 4e-16, down = -3e-17;
    const struct {
        const char *id;
        std::vector<double> quad;
        bool unchanged;
    } cases[] = {
        {"on the faces", record({0, 0, 0, 1, 0, 1, 1, 1, 0, 0, 1, 1}), true},
        {"missing by rounding", record({down, down, down, up, 0, up, up, up, 0, 0, up, up}), true},
        {"the corner quad of a grid", record({0, 0, 0.5, 0.25, down, 0.4, 0.25, 0.25, up, down, 0.25, 0.3}), true},
        {"beyond the box", record({-0.01, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<double> r = boxclip(c.quad, lo, hi);
        if (c.unchanged) EXPECT_EQ(r, c.quad);
        else EXPECT_NE(r, c.quad);
    }
    // the box and quads shifted by 1E8, where rounding a coordinate moves it
    // by 1.5E-8, more than a billionth of the box's side
    const double O = 1e8, far[3] = {O, O, O}, farhi[3] = {O + 1, O + 1, O + 1};
    const double below = std::nextafter(std::nextafter(O, 0.0), 0.0), above = std::nextafter(O + 1, 2 * O);
    std::vector<double> rounded = record({below, O, below, above, O, above, above, O + 1, O, O, above, O + 1});
    EXPECT_EQ(boxclip(rounded, far, farhi), rounded);
    std::vector<double> beyond = record({O - 0.01, O, O, O + 1, O, O, O + 1, O + 1, O, O, O + 1, O});
    EXPECT_NE(boxclip(beyond, far, farhi), beyond);
}

namespace {

// The pieces of a box clip result, three doubles a point.
std::vector<std::vector<double>> pieces3(const std::vector<double> &r) {
    std::vector<std::vector<double>> out;
    std::vector<double> cur;
    for (int k = 1; k <= int(r[0]); ++k) {
        const double *s = &r[3 * size_t(k)];
        if (s[0] < 1e300) {
            cur.insert(cur.end(), s, s + 3);
            continue;
        }
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
    }
    return out;
}

// The largest distance (in the largest coordinate) from a point of a to the
// nearest point of b.
double farthest(const std::vector<double> &a, const std::vector<double> &b) {
    double worst = 0;
    for (size_t i = 0; i < a.size(); i += 3) {
        double best = HUGE_VAL;
        for (size_t j = 0; j < b.size(); j += 3)
            best = std::fmin(best, std::fmax(std::fabs(a[i] - b[j]),
                                             std::fmax(std::fabs(a[i + 1] - b[j + 1]), std::fabs(a[i + 2] - b[j + 2]))));
        worst = std::fmax(worst, best);
    }
    return worst;
}

}  // namespace

// The quads of 5 by 5 grids on the unit square cut at x = 0.55 by a box
// whose other faces lie on the data, and by the same box with those faces
// moved out to -F and F (F = 1E4, 1E6, 1E9, 1E300), also its low x face, a
// box long across the face that cuts: every quad gives the same pieces
// within 1e-13, a plane's and those of z = xy, whose quads are not planar.
// In units of the box's longest side, z faces at +-1E9 gave every quad
// back uncut, at +-1E4 and 1E6 the cut quads took slivers and stray flaps;
// flattened in frames of their planes, the twisted quads of z = xy were
// shaved by faces on the data.
TEST(BoxClip, FarFacesCutAsNearFaces) {
    struct surface {
        const char *id;
        double (*z)(double, double);
        double lo[3], hi[3];
    };
    const surface surfaces[] = {
        {"plane", [](double x, double y) { return (x + 2 * y) / 3; }, {0, 0, 0}, {0.55, 1, 1}},
        {"z = xy", [](double x, double y) { return x * y; }, {0, 0, 0}, {0.55, 1, 1}},
    };
    struct variant {
        const char *id;
        int faces;  // bits 2c and 2c + 1: the low and high face across c moved out
    };
    const variant variants[] = {
        {"z faces", 48}, {"y faces", 12}, {"y and z faces", 60}, {"low x face", 1}, {"every face but x = 0.55", 61}};
    for (const surface &g : surfaces) {
        int cut = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                std::vector<double> rec{6, 2, 0, 1e300, 1e300, 0};
                for (const auto &f : {std::array{0, 0}, std::array{1, 0}, std::array{1, 1}, std::array{0, 1}}) {
                    double x = (i + f[0]) / 4.0, y = (j + f[1]) / 4.0;
                    rec.insert(rec.end(), {x, y, g.z(x, y)});
                }
                rec.insert(rec.end(), {1e300, 1e300, 0});
                std::vector<double> want = boxclip(rec, g.lo, g.hi);
                std::vector<std::vector<double>> wantp = pieces3(want);
                cut += want != rec;
                for (const variant &v : variants)
                    for (double F : {1e4, 1e6, 1e9, 1e300}) {
                        SCOPED_TRACE(testing::Message() << g.id << ", quad " << i << " " << j << ", " << v.id << " at " << F);
                        double lo[3], hi[3];
                        for (int c = 0; c < 3; ++c) {
                            lo[c] = v.faces >> 2 * c & 1 ? -F : g.lo[c];
                            hi[c] = v.faces >> (2 * c + 1) & 1 ? F : g.hi[c];
                        }
                        std::vector<double> got = boxclip(rec, lo, hi);
                        if (want == rec) {
                            EXPECT_EQ(got, rec);
                            continue;
                        }
                        std::vector<std::vector<double>> gotp = pieces3(got);
                        ASSERT_EQ(gotp.size(), wantp.size());
                        for (size_t k = 0; k < gotp.size(); ++k) {
                            EXPECT_LE(farthest(gotp[k], wantp[k]), 1e-13);
                            EXPECT_LE(farthest(wantp[k], gotp[k]), 1e-13);
                        }
                    }
            }
        EXPECT_EQ(cut, 8) << g.id;
    }
}

namespace {

// The same pseudo-random numbers on every run (xorshift), uniform in [-1, 1).
struct xorshift {
    uint64_t s = 88172645463325252u;
    double operator()() {
        s ^= s << 13, s ^= s >> 7, s ^= s << 17;
        return double(s >> 11) / 4503599627370496.0 - 1;
    }
};

// The distance from (x, y) to the nearest edge of the closed polygon p of
// (x, y) pairs, in long double.
long double edgedistance(const std::vector<long double> &p, long double x, long double y) {
    long double best = HUGE_VALL;
    size_t n = p.size() / 2;
    for (size_t k = 0; k < n; ++k) {
        size_t j = (k + 1) % n;
        long double ax = p[2 * k], ay = p[2 * k + 1], dx = p[2 * j] - ax, dy = p[2 * j + 1] - ay;
        long double l2 = dx * dx + dy * dy, t = l2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / l2 : 0;
        t = std::clamp(t, 0.0L, 1.0L);
        best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
    return best;
}

}  // namespace

// Polygons in front of the eye at scales from 1e-3 to 1e3: no vertex comes
// out beyond the view square by more than 1e-14, and every vertex but the
// square's corners lies within 1e-13 of the projected polygon's boundary.
TEST(ClipPoly, VerticesOnTheProjectedBoundary) {
    xorshift u;
    long double worst = 0, beyond = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        double scale = std::pow(10.0, trial % 7 - 3);
        int n = 3 + trial % 4;
        std::vector<double> V{0};
        std::vector<long double> projected;
        for (int k = 0; k < n; ++k) {
            double z = (1.05 + u()) * scale, x = 2 * z * u(), y = 2 * z * u();
            V.insert(V.end(), {x, y, z});
            projected.insert(projected.end(), {(long double)x / z, (long double)y / z});
        }
        std::vector<double> out = clipped(V, false);
        for (size_t k = 0; k < out.size(); k += 2) {
            long double x = out[k], y = out[k + 1];
            beyond = std::max(beyond, std::max(std::fabs(x), std::fabs(y)) - 1);
            bool corner = std::fabs(std::fabs(x) - 1) < 1e-12 && std::fabs(std::fabs(y) - 1) < 1e-12;
            if (!corner) worst = std::max(worst, edgedistance(projected, x, y));
        }
    }
    EXPECT_LT(beyond, 1e-14);
    EXPECT_LT(worst, 1e-13);
}

// Planar quads through a box, at scales from 1e-2 to 1e2: every point of the
// pieces lies within 1e-13 of the box's size inside the box and within 1e-14
// of it on the quad's plane.
// At the scales given by scaleof(trial): the largest distance beyond the
// box and off the plane, in units of the box's size, and the count of
// trials that left a piece.
template <typename Scale>
void piecesinthebox(Scale scaleof, long double &beyond, long double &off, int &clipped) {
    xorshift u;
    beyond = 0, off = 0;
    clipped = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        double s = scaleof(trial);
        const double lo[3] = {-s / 2, -s / 2, -s / 2}, hi[3] = {s / 2, s / 2, s / 2};
        double c[3], a[3], b[3];
        for (int k = 0; k < 3; ++k) c[k] = .6 * s * u(), a[k] = s * u(), b[k] = s * u();
        std::vector<double> rec{6, 2, 0, 1e300, 1e300, 0};
        for (const auto &f : {std::array{-1, -1}, std::array{1, -1}, std::array{1, 1}, std::array{-1, 1}})
            for (int k = 0; k < 3; ++k) rec.push_back(c[k] + f[0] * a[k] + f[1] * b[k]);
        rec.insert(rec.end(), {1e300, 1e300, 0});
        long double nx = (long double)a[1] * b[2] - (long double)a[2] * b[1];
        long double ny = (long double)a[2] * b[0] - (long double)a[0] * b[2];
        long double nz = (long double)a[0] * b[1] - (long double)a[1] * b[0];
        long double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
        std::vector<double> r = boxclip(rec, lo, hi);
        bool any = false;
        for (int k = 1; k <= int(r[0]); ++k) {
            const double *p = &r[3 * size_t(k)];
            if (p[0] >= 1e300) continue;
            any = true;
            for (int i = 0; i < 3; ++i) beyond = std::max(beyond, std::max(lo[i] - p[i], p[i] - hi[i]) / (long double)s);
            long double d = nx * (p[0] - (long double)c[0]) + ny * (p[1] - (long double)c[1]) + nz * (p[2] - (long double)c[2]);
            off = std::max(off, std::fabs(d) / nl / s);
        }
        clipped += any;
    }
}

TEST(BoxClip, PiecesInTheBoxOnThePlane) {
    long double beyond, off;
    int clipped;
    piecesinthebox([](int trial) { return std::pow(10.0, trial % 5 - 2); }, beyond, off, clipped);
    EXPECT_GT(clipped, 1500);
    EXPECT_LT(beyond, 1e-13);
    EXPECT_LT(off, 1e-14);
}

// The same at the ends of the range: boxes and quads near 1E-170 and 1E200
// (a clip box given in such numbers; coordinates of 1E300 and more are the
// records' separators). The tolerances of the intersection
// were absolute (1e-10): near 1E-170 every point merged into one and no
// piece was left.
TEST(BoxClip, AtTheEndsOfTheRange) {
    for (double k : {1e-170, 1e200, 1e-300}) {
        SCOPED_TRACE(k);
        long double beyond, off;
        int clipped;
        piecesinthebox([k](int trial) { return k * std::pow(10.0, trial % 5 - 2); }, beyond, off, clipped);
        EXPECT_GT(clipped, 1500);
        EXPECT_LT(beyond, 1e-13);
        EXPECT_LT(off, 1e-14);
    }
}

namespace {

// A surface on a rectangular grid: z(i, j) above (x[i], y[j]).
struct gridsurface {
    const char *id;
    std::vector<double> x, y, z;  // z[i * y.size() + j]
    double at(size_t i, size_t j) const { return z[i * y.size() + j]; }
};

// n points evenly from a to b, as the range a:b:!n makes them.
std::vector<double> evenly(double a, double b, int n) {
    std::vector<double> v;
    for (int k = 0; k < n; ++k) v.push_back(a + (b - a) * k / (n - 1));
    return v;
}

gridsurface fromfunction(const char *id, const std::vector<double> &v, double (*f)(double, double)) {
    gridsurface g{id, v, v, {}};
    for (double x : v)
        for (double y : v) g.z.push_back(f(x, y));
    return g;
}

// R's volcano, every second row and column (data/volcano.txt, from
// mkvolcano.R): heights in metres on a grid of 20 m.
gridsurface volcano() {
    gridsurface g{"volcano", {}, {}, {}};
    std::ifstream in(std::string(TAVO_SOURCEDIR) + "tests/graphs/views/data/volcano.txt");
    std::string line;
    size_t cols = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        size_t before = g.z.size();
        for (double h; row >> h;) g.z.push_back(h);
        cols = g.z.size() - before;
        g.x.push_back(20.0 * double(g.x.size()));
    }
    for (size_t j = 0; j < cols; ++j) g.y.push_back(20.0 * double(j));
    return g;
}

}  // namespace

// Grid surfaces cut by a face across x or y part way into a column of
// quads (and on a grid line of the saddle, where the quads beyond keep no
// area), from either side, with the z faces on the data and far beyond it:
// each cut quad, seen from above, covers the part of its footprint in the
// box (its cell of the grid cut to the box) within 1e-12 of the cell's
// area and reaches no further, and every corner of it in the box is kept
// where it is; so the cut surface has neither hole nor overlap. The
// surfaces: the saddle z = xy, the help's example sin x cos y, R's volcano,
// and surfaces that lie in a z face of the box where it cuts them (the
// plateaus max(0, x) and min(0, x), the domes max(0, 1 - x^2 - y^2) and its
// negative). The worst is 7.0e-14 of a cell. Flattened in frames of their
// own planes, the cut quads covered 50% to 120% of their part of the cell
// on the saddle, 4% to 264% on the help's example, 11% to 159% on the
// volcano, and the cut quads in the box's bottom face were dropped.
TEST(BoxClip, CutQuadsCoverTheirFootprints) {
    const std::vector<double> unit = evenly(-1, 1, 11);
    const gridsurface surfaces[] = {
        fromfunction("saddle", unit, [](double x, double y) { return x * y; }),
        fromfunction("the help's example", evenly(-2, 2, 10), [](double x, double y) { return std::sin(x) * std::cos(y); }),
        volcano(),
        fromfunction("plateau on the bottom", unit, [](double x, double) { return std::fmax(0.0, x); }),
        fromfunction("plateau on the top", unit, [](double x, double) { return std::fmin(0.0, x); }),
        fromfunction("dome on the bottom", unit, [](double x, double y) { return std::fmax(0.0, 1 - x * x - y * y); }),
        fromfunction("dome on the top", unit, [](double x, double y) { return -std::fmax(0.0, 1 - x * x - y * y); }),
    };
    double worst = 0;
    for (const gridsurface &g : surfaces) {
        ASSERT_GT(g.x.size(), 5u) << g.id;
        ASSERT_EQ(g.z.size(), g.x.size() * g.y.size()) << g.id;
        double lo[3] = {g.x.front(), g.y.front(), *std::min_element(g.z.begin(), g.z.end())};
        double hi[3] = {g.x.back(), g.y.back(), *std::max_element(g.z.begin(), g.z.end())};
        for (int c : {0, 1})
            for (double at : {0.55, 0.37, 0.3})
                for (bool keephigh : {false, true})
                    for (bool farz : {false, true}) {
                        SCOPED_TRACE(testing::Message() << g.id << ", cut across " << "xy"[c] << " at " << at
                                                        << (keephigh ? ", the high side" : ", the low side")
                                                        << (farz ? ", z faces far" : ", z faces on the data"));
                        double blo[3] = {lo[0], lo[1], farz ? -1e9 : lo[2]}, bhi[3] = {hi[0], hi[1], farz ? 1e9 : hi[2]};
                        double cut = lo[c] + at * (hi[c] - lo[c]);
                        (keephigh ? blo : bhi)[c] = cut;
                        double total = 0;
                        for (size_t i = 0; i + 1 < g.x.size(); ++i)
                            for (size_t j = 0; j + 1 < g.y.size(); ++j) {
                                const size_t ci[4] = {i, i, i + 1, i + 1}, cj[4] = {j, j + 1, j + 1, j};
                                std::vector<double> rec{6, 2, 0, 1e300, 1e300, 0};
                                for (int k = 0; k < 4; ++k) rec.insert(rec.end(), {g.x[ci[k]], g.y[cj[k]], g.at(ci[k], cj[k])});
                                rec.insert(rec.end(), {1e300, 1e300, 0});
                                // the cell cut to the box
                                double x0 = std::fmax(g.x[i], blo[0]), x1 = std::fmin(g.x[i + 1], bhi[0]);
                                double y0 = std::fmax(g.y[j], blo[1]), y1 = std::fmin(g.y[j + 1], bhi[1]);
                                double cell = (g.x[i + 1] - g.x[i]) * (g.y[j + 1] - g.y[j]);
                                double footprint = x0 < x1 && y0 < y1 ? (x1 - x0) * (y1 - y0) : 0;
                                std::vector<double> got = boxclip(rec, blo, bhi);
                                double covered = 0;
                                for (const std::vector<double> &p : pieces3(got)) {
                                    std::vector<double> xy;
                                    for (size_t k = 0; k < p.size(); k += 3) {
                                        xy.insert(xy.end(), {p[k], p[k + 1]});
                                        double reach = 1e-12 * (g.x[i + 1] - g.x[i] + g.y[j + 1] - g.y[j]);
                                        EXPECT_TRUE(p[k] >= x0 - reach && p[k] <= x1 + reach && p[k + 1] >= y0 - reach &&
                                                    p[k + 1] <= y1 + reach)
                                            << "a point beyond the cell of quad " << i << " " << j;
                                    }
                                    covered += area(xy);
                                }
                                if (got == rec) covered = cell;
                                worst = std::fmax(worst, std::fabs(covered - footprint) / cell);
                                EXPECT_NEAR(covered, footprint, 1e-12 * cell) << "quad " << i << " " << j;
                                total += covered;
                                // the corners in the box stay where they are
                                for (int k = 0; k < 4; ++k) {
                                    const double *v = &rec[3 * size_t(k + 2)];
                                    bool in = footprint > 0;
                                    for (int d = 0; d < 3; ++d) in = in && v[d] >= blo[d] && v[d] <= bhi[d];
                                    bool kept = false;
                                    for (int s = 1; s <= int(got[0]) && in; ++s)
                                        kept = kept || std::equal(v, v + 3, &got[3 * size_t(s)]);
                                    EXPECT_EQ(kept, in) << "corner " << k << " of quad " << i << " " << j;
                                }
                            }
                        double want = (std::fmin(bhi[0], hi[0]) - std::fmax(blo[0], lo[0])) *
                                      (std::fmin(bhi[1], hi[1]) - std::fmax(blo[1], lo[1]));
                        EXPECT_NEAR(total, want, 1e-12 * want);
                    }
    }
    std::printf("the worst cut quad off its footprint by %.3g of its cell\n", worst);
}
