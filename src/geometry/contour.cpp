// Contour tracing (contour) with its point and segment tables
// (contourtables), and the contour labels (_clabel).
//
// Method: a cell pass classifies every grid cell at every level by the signs
// of its four corners against the level (a balanced-ternary code of 41
// values and a table of what each code draws: nothing, edges lying on the
// level, one segment between two side crossings, an edge and a crossing, or
// the two segments of a saddle, paired by the order of the crossings on the
// bottom and top sides), the crossings placed by linear interpolation along
// the cell sides. Points are merged through a hash table on their
// coordinates quantised to 16 bits, so the crossing that two neighbouring
// cells compute on their shared side is one point; segments are kept once.
// A joining pass then takes the segments level by level in ascending order
// of their point numbers and chains them into polylines, at a point where
// several segments meet taking the sharpest turn (the least projection of
// the next step on the last one), and a polyline that does not close is
// reversed and continued from its other end. The cell-sign method is that of
// marching squares (Lorensen and Cline, Computer Graphics 21(4), 1987, in
// two dimensions); the pairing and joining rules are this system's own.
//
// Accuracy: a point keeps the coordinates of the first crossing entered for
// it; crossings within 1/65535 of the extent of one another in x and in y
// are one point. The points lie on the level to rounding where the grid's
// linear interpolant along the cell sides is evaluated at them
// (tests/geometry/contour_test.cpp).
//
// Errors: none here; the tables grow as the points and segments need.
#include "geometry/contour.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "geometry/curvemat.h"
#include "linalg/mbcommon.h"

namespace tavo {

namespace {

constexpr uint32_t EMPTYCELL = 0xffffffffu;  // qx 0xffff: an empty cell of the point table
constexpr double TOPFRACTION = 1.52744e-5;   // a fraction this near 1 is the top end
constexpr int64_t MAXINITIALCELLS = 32767;   // the point table's first size at most
constexpr int64_t CELLPOLL = 1 << 20;        // cells classified between polls of the keyboard

// The action of each cell code: case, a, b.
struct lrow {
    int8_t kase, a, b;
};
constexpr lrow lcode[41] = {
    {1, 4, 4}, {1, 2, 4}, {3, 2, 4}, {1, 2, 1}, {1, 1, 4}, {2, 3, 4}, {3, 3, 1}, {2, 2, 3}, {2, 2, 4},
    {1, 2, 2}, {0, 0, 0}, {2, 2, 4}, {1, 1, 1}, {0, 0, 0}, {2, 1, 4}, {2, 1, 4}, {2, 2, 4}, {2, 1, 4},
    {3, 4, 2}, {2, 2, 4}, {4, 0, 0}, {2, 3, 4}, {2, 3, 4}, {2, 1, 3}, {2, 1, 3}, {2, 2, 3}, {3, 1, 3},
    {1, 2, 3}, {1, 1, 3}, {2, 1, 2}, {0, 0, 0}, {0, 0, 0}, {2, 1, 3}, {2, 1, 3}, {2, 2, 3}, {2, 1, 2},
    {1, 1, 2}, {0, 0, 0}, {2, 1, 2}, {0, 0, 0}, {0, 0, 0},
};

// The number of doublings 1, 2, 4, ... that stay <= v.
int bitlen(int64_t v) { return v < 1 ? 0 : std::bit_width(uint64_t(v)); }

}  // namespace

uint16_t frct(double f) {
    if (!(f >= 0)) return 0;
    if (f + TOPFRACTION >= 1) return 0xfffe;
    return uint16_t(int32_t(f * 65535));
}

void contourtables::init(int32_t levels, int64_t nx, int64_t ny, double x0, double x1, double y0, double y1) {
    nlev = levels;
    xmin = x0, xmax = x1, ymin = y0, ymax = y1;
    const double cells = double(nx - 1) * double(ny - 1);
    ns = int64_t(std::min(double(MAXINITIALCELLS), double(std::max(levels, 5)) * std::max(cells, 33.0)));
    cell.assign(ns + 1, EMPTYCELL);
    px.assign(ns + 1, 0.0);
    py.assign(ns + 1, 0.0);
    h = cur = prev = 0;
    segs.clear();
}

// The cell of point key: the point itself, or the empty cell where it goes.
int64_t contourtables::probe(uint32_t key) const {
    const uint32_t qx = key >> 16, qy = key & 0xffff;
    const uint32_t w = ((qx & 0xff) << 8) | (qx >> 8);
    const double c = (w + qy) / 65535.0;
    double f = c * c / 2;
    if (f > 0.5) f = 2 * c - f - 1;
    int64_t i = int64_t(double(ns - 1) * f) + 1;
    if (i < 1 || i > ns) i = 1;
    while (cell[i] != EMPTYCELL && cell[i] != key) i = i == ns ? 1 : i + 1;
    return i;
}

// Doubles the point table, entering the points again in the order of their
// numbers, and renumbers the segments and the recent points.
void contourtables::grow() {
    std::vector<uint32_t> old;
    std::vector<double> oldx, oldy;
    old.swap(cell);
    oldx.swap(px);
    oldy.swap(py);
    const int64_t oldns = ns;
    ns = 2 * ns;
    cell.assign(ns + 1, EMPTYCELL);
    px.assign(ns + 1, 0.0);
    py.assign(ns + 1, 0.0);
    std::vector<uint32_t> renumber(oldns + 1, 0);
    for (int64_t p = 1; p <= oldns; ++p)
        if (old[p] != EMPTYCELL) {
            const int64_t i = probe(old[p]);
            cell[i] = old[p];
            px[i] = oldx[p];
            py[i] = oldy[p];
            renumber[p] = uint32_t(i);
        }
    for (segment &s : segs) {
        const uint32_t a = renumber[s.a], b = renumber[s.b];
        s.a = std::max(a, b), s.b = std::min(a, b);
    }
    cur = renumber[cur];
    prev = renumber[prev];
}

int64_t contourtables::pstore(double x, double y) {
    const uint32_t key = uint32_t(frct((x - xmin) / (xmax - xmin))) << 16 | frct((y - ymin) / (ymax - ymin));
    int64_t i = probe(key);
    if (cell[i] == EMPTYCELL) {
        // the table is kept at most half full, so that probes stay short
        if (2 * (h + 1) > ns) {
            grow();
            i = probe(key);
        }
        cell[i] = key;
        px[i] = x;
        py[i] = y;
        ++h;
    }
    prev = cur;
    cur = i;
    return i;
}

void contourtables::sstore(uint32_t l, int64_t p, int64_t q) {
    if (p == q) return;
    segs.push_back({l, uint32_t(std::max(p, q)), uint32_t(std::min(p, q))});
}

void contourtables::endcells() {
    auto less = [](const segment &u, const segment &v) {
        return u.level != v.level ? u.level < v.level : u.a != v.a ? u.a < v.a : u.b < v.b;
    };
    std::sort(segs.begin(), segs.end(), less);
    segs.erase(std::unique(segs.begin(), segs.end(),
                           [](const segment &u, const segment &v) {
                               return u.level == v.level && u.a == v.a && u.b == v.b;
                           }),
               segs.end());
}

namespace {

// The cell pass at one level: the grid, the level and the tables.
struct cellpass {
    const double *x, *y;
    const double *zs;  // the surface's slots: z(j, k) at zs[((j-1)*ny + k - 1)*3 + 3]
    int64_t ny;
    double level;
    uint32_t li;
    contourtables *t;
    int64_t j = 0, k = 0;    // the cell in hand
    double z[5] = {};        // its corner values less the level
    double zr[5] = {};       // its corner values
    double cx[5] = {}, cy[5] = {};

    double zat(int64_t jj, int64_t kk) const { return zs[((jj - 1) * ny + kk - 1) * 3 + 3]; }
    static int next(int c) { return c == 1 ? 4 : c - 1; }  // the corner walk 1, 4, 3, 2, 1
    int64_t corner(int c) { return t->pstore(cx[c], cy[c]); }
    // The position of the crossing on side s, between its first and second
    // corner.
    void crosspos(int s, double *px, double *py) const {
        static constexpr int first[5] = {0, 1, 1, 2, 4}, second[5] = {0, 4, 2, 3, 3};
        const int a = first[s], b = second[s];
        const bool alongx = s == 1 || s == 3;
        const double ua = alongx ? cx[a] : cy[a], ub = alongx ? cx[b] : cy[b];
        double za = z[a], zb = z[b];
        if (!std::isfinite(zb - za)) {
            // values and level near the largest double, whose differences
            // leave the doubles: the same ratio on quarters of them (the
            // level 0 between -1.7E308 and 1.7E308 was put at the first corner)
            za = zr[a] / 4 - level / 4, zb = zr[b] / 4 - level / 4;
        }
        const double u = za == 0 ? ua : zb == 0 ? ub : (ua * zb - ub * za) / (zb - za);
        *px = alongx ? u : cx[a];
        *py = alongx ? cy[a] : u;
    }
    // Enters the crossing on side s.
    int64_t crossing(int s, double *px, double *py) {
        crosspos(s, px, py);
        return t->pstore(*px, *py);
    }
    int64_t crossing(int s) {
        double px, py;
        return crossing(s, &px, &py);
    }
    void insert() { t->sstore(li, t->cur, t->prev); }
    // Enters corner c and the edge from it to the next corner of the walk.
    int walk(int c) {
        corner(c);
        const int n = next(c);
        corner(n);
        insert();
        return n;
    }
    void run(int64_t jj, int64_t kk, int r);
};

void cellpass::run(int64_t jj, int64_t kk, int r) {
    j = jj, k = kk;
    cx[1] = cx[2] = x[j], cx[3] = cx[4] = x[j + 1];
    cy[1] = cy[4] = y[k], cy[2] = cy[3] = y[k + 1];
    zr[1] = zat(j, k), zr[2] = zat(j, k + 1), zr[3] = zat(j + 1, k + 1), zr[4] = zat(j + 1, k);
    for (int c = 1; c <= 4; ++c) z[c] = zr[c] - level;
    const lrow act = lcode[r];
    switch (act.kase) {
        case 1: {
            int c = act.b;
            corner(c);
            for (int s = 0; s < act.a; ++s) {
                c = next(c);
                corner(c);
                insert();
            }
            break;
        }
        case 2:
            crossing(act.b);
            crossing(act.a);
            insert();
            break;
        case 3: {
            double px, py;
            const int64_t xing = crossing(act.a, &px, &py);
            walk(act.b);
            // the crossing joins the end of the edge farther from it along the edge
            const double midx = (cx[1] + cx[4]) / 2, midy = (cy[1] + cy[2]) / 2;
            int end;
            switch (act.b) {
                case 1: end = px < midx ? 4 : 1; break;
                case 2: end = py >= midy ? 1 : 2; break;
                case 3: end = px < midx ? 3 : 2; break;
                default: end = py >= midy ? 4 : 3; break;
            }
            t->sstore(li, xing, corner(end));
            break;
        }
        case 4: {
            // a saddle: side 1 pairs with side 2 and side 3 with side 4 when
            // the bottom crossing lies left of the top one, else 1 with 4 and
            // 3 with 2
            double x1, x3, unused;
            crosspos(1, &x1, &unused);
            crosspos(3, &x3, &unused);
            const bool left = x1 < x3;
            crossing(1);
            crossing(left ? 2 : 4);
            insert();
            crossing(3);
            crossing(left ? 4 : 2);
            insert();
            break;
        }
        default: break;
    }
}

// The joining pass: the segments of the tables chained into the rows of a
// curve matrix.
struct joiner {
    contourtables &t;
    std::vector<int64_t> first;  // incidence: segments of point p at inc[first[p] .. first[p+1])
    std::vector<uint32_t> inc;
    std::vector<uint8_t> gone;
    int b2 = 0;
    harray *out = nullptr;
    int64_t rows = 0, limit = 0, steps = 0;
    bool overflow = false;

    explicit joiner(contourtables &tables) : t(tables) {}
    void index() {
        const int64_t ns = t.ns, nseg = int64_t(t.segs.size());
        first.assign(ns + 2, 0);
        for (const auto &s : t.segs) ++first[s.a + 1], ++first[s.b + 1];
        for (int64_t p = 1; p <= ns + 1; ++p) first[p] += first[p - 1];
        inc.resize(2 * nseg);
        std::vector<int64_t> fill(first.begin(), first.end() - 1);
        for (int64_t i = 0; i < nseg; ++i) {
            inc[fill[t.segs[i].a]++] = uint32_t(i);
            inc[fill[t.segs[i].b]++] = uint32_t(i);
        }
        gone.assign(nseg, 0);
        const int j = bitlen(t.nlev - 1), k = bitlen(t.ns), b1 = (k - j) >> 1;
        b2 = std::clamp(k - b1, 0, 63);
    }
    void put(double px, double py) {
        ++rows;
        hel(out, rows, 1) = px;
        hel(out, rows, 2) = py;
    }
    // Whether segment u comes before segment v among the segments met at a
    // point: by the block of the other end, then in descending order.
    bool before(const contourtables::segment &u, uint32_t eu, const contourtables::segment &v, uint32_t ev) const {
        const uint64_t bu = uint64_t(eu) >> b2, bv = uint64_t(ev) >> b2;
        if (bu != bv) return bu < bv;
        return u.a != v.a ? u.a > v.a : u.b > v.b;
    }
    void trace(uint32_t level, int64_t si, double param);
};

void joiner::trace(uint32_t level, int64_t si, double param) {
    const auto &s0 = t.segs[si];
    gone[si] = 1;
    const int64_t a = s0.a, b = s0.b;
    double ux = t.ptx(b) - t.ptx(a), uy = t.pty(b) - t.pty(a);
    ++rows;
    putseparator(out, rows, curvemarker(), param);
    put(t.ptx(a), t.pty(a));
    const int64_t firstrow = rows;
    int64_t end = b;
    bool open = true;
    bool write = true;
    for (;;) {
        if (write) {
            if (rows + 1 > limit) {
                warning("CONTOUR: output array size underestimated");
                overflow = true;
                return;
            }
            put(t.ptx(end), t.pty(end));
        }
        // the continuation: the sharpest turn among the segments at the end
        int64_t best = -1;
        uint32_t beste = 0;
        double bestscore = 0;
        const double ex = t.ptx(end), ey = t.pty(end);
        for (int64_t c = first[end]; c < first[end + 1]; ++c) {
            const uint32_t s = inc[c];
            const auto &sg = t.segs[s];
            if (gone[s] || sg.level != level) continue;
            const uint32_t e = sg.a == uint32_t(end) ? sg.b : sg.a;
            // the score does not depend on v's length: v is divided by the
            // power of 2 of its larger part (the same score), whose squares
            // overflowed for grids near 1E200 and vanished near 1E-170
            double vx = t.ptx(e) - ex, vy = t.pty(e) - ey;
            const double vbig = std::fmax(std::fabs(vx), std::fabs(vy));
            if (vbig > 0 && std::isfinite(vbig)) {
                const int k = std::ilogb(vbig);
                vx = std::ldexp(vx, -k), vy = std::ldexp(vy, -k);
            }
            const double len = sqrtTAVO(vx * vx + vy * vy);
            const double score = len > 0 ? (ux * vx + uy * vy) / len : 0.0;
            if (best < 0 || score < bestscore || (score == bestscore && before(sg, e, t.segs[best], beste))) {
                best = s, beste = e, bestscore = score;
            }
        }
        // a safe point every 4096 segments joined: the lines of a large
        // grid take seconds
        if ((++steps & 4095) == 0) tavopollflags();
        if (best >= 0) {
            gone[best] = 1;
            ux = t.ptx(beste) - ex, uy = t.pty(beste) - ey;
            end = beste;
            write = true;
            continue;
        }
        if (open && end != a) {
            std::reverse(hslots(out) + 1 + (firstrow - 1) * 2, hslots(out) + 1 + rows * 2);
            for (int64_t r = firstrow; r <= rows; ++r) std::swap(hel(out, r, 1), hel(out, r, 2));
            ux = t.ptx(a) - t.ptx(b), uy = t.pty(a) - t.pty(b);
            end = a;
            open = false;
            write = false;
            continue;
        }
        return;
    }
}

}  // namespace

harray *contour(const double *x, int64_t nx, const double *y, int64_t ny, const harray *s, const harray *levels) {
    const int64_t nlev = hcount(levels);
    if (nx < 2 || ny < 2 || nlev == 0) return allocharray(0, 2);
    const double *lv = hslots(levels) + 1;
    const double lowest = *std::min_element(lv, lv + nlev), highest = *std::max_element(lv, lv + nlev);
    contourtables t;
    t.init(int32_t(std::min<int64_t>(nlev, INT32_MAX)), nx, ny, x[1], x[nx], y[1], y[ny]);
    cellpass cp{x, y, hslots(s), ny, 0, 0, &t};
    // the z column in one run, so that the signs at each level are one
    // vectorised pass
    std::vector<double> z(nx * ny + 1);
    for (int64_t n = 1; n <= nx * ny; ++n) z[n] = hslots(s)[(n - 1) * 3 + 3];
    std::vector<int8_t> sg(nx * ny + 1);
    int64_t polled = 0;
    for (int64_t i = 0; i < nlev; ++i) {
        const double level = cp.level = lv[i];
        cp.li = uint32_t(i);
        for (int64_t n = 1; n <= nx * ny; ++n) sg[n] = int8_t((z[n] > level) - (z[n] < level));
        for (int64_t j = 1; j < nx; ++j) {
            tavopollflags();  // each row of cells costs O(ny)
            const int8_t *lo = &sg[(j - 1) * ny], *hi = &sg[j * ny];
            for (int64_t k = 1; k < ny; ++k) {
                const int r = std::abs(lo[k] + 3 * lo[k + 1] + 9 * hi[k + 1] + 27 * hi[k]);
                if (r != 40 && lcode[r].kase != 0) cp.run(j, k, r);
            }
            polled += ny;
            if (polled >= CELLPOLL) {
                polled = 0;
                mbpoll("CONTOUR");
            }
        }
    }
    t.endcells();
    const int64_t nseg = int64_t(t.segs.size());
    joiner jn(t);
    jn.index();
    // a polyline of m segments takes m + 2 rows
    const int64_t alloc = 3 * std::max<int64_t>(8, nseg);
    harrayptr out = newharrayraw(alloc, 2);
    jn.out = out.get();
    jn.limit = alloc;
    for (int64_t i = 0; i < nlev && !jn.overflow; ++i) {
        const double param = highest == lowest ? 1.0 : (lv[i] - lowest) / (highest - lowest);
        const auto lo = std::lower_bound(t.segs.begin(), t.segs.end(), uint32_t(i),
                                         [](const contourtables::segment &u, uint32_t l) { return u.level < l; });
        for (int64_t si = lo - t.segs.begin(); si < nseg && t.segs[si].level == uint32_t(i) && !jn.overflow; ++si)
            if (!jn.gone[si]) jn.trace(uint32_t(i), si, param);
    }
    harray *res = out.release();
    if (jn.rows < alloc) {
        if (void *smaller = xxrealloc(res, size_t(jn.rows * 2 + 1) * sizeof(double), 1))
            res = static_cast<harray *>(smaller);
    }
    res->rows = int32_t(jn.rows);
    res->cols = 2;
    return res;
}

harray *_clabel(const harray *k, int32_t n, double low, double high) {
    // a span beyond the doubles (levels -1.7E308 and 1.7E308) is not formed:
    // the level is then weighed between its ends (it was 0 and MAXPOS)
    const double span = high - low;
    int64_t points = 0;
    for (int64_t r = 1; r <= k->rows; ++r) points += !isseparator(k, r);
    harrayptr res = newharray(points, 3);
    int64_t written = 0, c = 0;
    double level = low;
    for (int64_t r = 1; r <= k->rows; ++r) {
        if (isseparator(k, r)) {
            const double f = hel(k, r, 2);
            level = std::isfinite(span) ? f * span + low : (1 - f) * low + f * high;
            continue;
        }
        if (c == 0) {
            ++written;
            hel(res.get(), written, 1) = hel(k, r, 1);
            hel(res.get(), written, 2) = hel(k, r, 2);
            hel(res.get(), written, 3) = level;
        }
        if (n > 0 && ++c > n) c = 0;
    }
    res->rows = int32_t(written);
    return res.release();
}

}  // namespace tavo
