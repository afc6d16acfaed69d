// Active-set linear constraints of the quasi-Newton engine: the list of
// active constraints with the orthogonal factorisation of their normals,
// updated by Householder reflections as constraints enter and leave,
// multipliers, the step limit, drift correction and the feasible start.
//
// The normals of the m active constraints, in list order, are a_k . Q = the
// k-th row of a lower-triangular block of R (R = A Q for every row of A);
// columns m+1..n of Q (called Z) span the moves that keep them all. An
// entering constraint costs one reflection on the free columns, a leaving one
// a two-column reflection per later active constraint (Gill, Murray and
// Wright, Practical Optimization, 1981, section 5.2). Every inequality is
// held as a_i . x >= b1_i, with b1 the right side moved inward by the margin
// kapa (relative, at most 0.001), so that iterates stay strictly feasible.
#include "models/qnwork.h"

#include <algorithm>
#include <cmath>

#include "core/maxpos.h"
#include "core/output.h"

namespace tavo {

// Relative tolerance of the violation tests of active and excluded rows.
constexpr double VIOLTOL = 1e-8;
// Largest inward margin of the right sides.
constexpr double MAXKAPA = 0.001;

void reducegrd() {
    qnwork &w = *qn;
    const double *g = w.g();
    if (w.m == 0) {
        for (int i = 0; i <= w.n; ++i) w.rg[size_t(i)] = g[i];
        return;
    }
    w.rg[0] = g[0];
    for (int i = 1; i <= w.n1; ++i) w.rg[size_t(i)] = w.qdot(w.m + i, g);
}

void srchdir() {
    qnwork &w = *qn;
    if (w.m == 0) {
        for (int i = 1; i <= w.n; ++i) w.SMin[size_t(i)] = w.rs[size_t(i)];
        return;
    }
    for (int j = 1; j <= w.n; ++j) {
        double s = 0;
        for (int i = 1; i <= w.n1; ++i) s += w.Q(j, w.m + i) * w.rs[size_t(i)];
        w.SMin[size_t(j)] = s;
    }
}

// The largest step along s*SMin before an inactive constraint is crossed
// (gama, its constraint tc); for violated rows (feasible-point search) the
// second farthest crossing (bb, its row ix). Distances are kept in ox.
int limit(int s) {
    qnwork &w = *qn;
    w.gama = MAXPOSV;
    w.bb = 0;
    w.tc = 0;
    w.ix = 0;
    double big = 0;
    int bigix = 0;
    const double *x = w.x();
    for (int l = 1; l <= w.im; ++l) {
        if (w.pl[size_t(l)] != -1) continue;
        double t = s * w.adot(l, w.SMin.data());
        if (t == 0) continue;
        bool violated = w.e1[size_t(l)] == -3;
        if (violated ? !(t > 0) : !(t < 0)) continue;
        double d = (w.b1[size_t(l)] - w.adot(l, x)) / t;
        w.ox[size_t(l)] = d;
        if (!violated) {
            if (d < w.gama) {
                w.gama = d;
                w.tc = l;
            }
        } else if (d > w.bb) {
            if (d > big) {
                w.bb = big;
                w.ix = bigix;
                big = d;
                bigix = l;
            } else {
                w.bb = d;
                w.ix = l;
            }
        }
    }
    if (w.bb == 0 && big > 0) {
        w.bb = big;
        w.ix = bigix;
    }
    if (w.tc > 0) w.gama -= 1e-9 * std::fabs(w.gama);
    if (w.ix > 0) w.bb -= 1e-9 * std::fabs(w.bb);
    return s;
}

bool reaches(int i) {
    qnwork &w = *qn;
    double s = 0, size = std::fabs(w.b1[size_t(i)]);
    for (int j = 1; j <= w.n; ++j) {
        const double t = w.arow(i, j) * w.x()[j];
        s += t;
        size += std::fabs(t);
    }
    return s - w.b1[size_t(i)] <= VIOLTOL * size;
}

double getdist() {
    qnwork &w = *qn;
    int t = w.tc;
    double u = w.b1[size_t(t)] - w.adot(t, w.x());
    double v = w.adot(t, w.SMin.data());
    if (v == 0) return u == 0 ? 1.0 : u > 0 ? MAXPOSV : -MAXPOSV;
    return u / v;
}

// True when an excluded row is violated at x: any excluded row below its
// side; an excluded equality above it as well (an excluded inequality may
// lie anywhere above its side).
static bool excludedviolated(int i) {
    qnwork &w = *qn;
    double s = w.adot(i, w.x());
    double b = w.b1[size_t(i)];
    if (s < b - VIOLTOL * std::fabs(b)) return true;
    return w.p.e[i] == 0 && s > b + VIOLTOL * std::fabs(b);
}

void uclls(int g, int i) {
    qnwork &w = *qn;
    if (g >= 0) {
        const int last = w.e1[0];
        w.pl[size_t(last)] = int16_t(i);
        w.pl[size_t(i)] = 0;
        w.e1[size_t(i)] = int16_t(last);
        w.e1[0] = int16_t(i);
        return;
    }
    if (w.pl[size_t(i)] >= 0 && w.e1[size_t(i)] >= 0) {
        const int pred = w.e1[size_t(i)], succ = w.pl[size_t(i)];
        w.pl[size_t(pred)] = int16_t(succ);
        w.e1[size_t(succ)] = int16_t(pred);  // succ 0: the list's new last
    }
    w.pl[size_t(i)] = w.e1[size_t(i)] = int16_t(g);
}

int addcons() {
    qnwork &w = *qn;
    int t = w.tc;
    if (w.p.reptsw & 128) ourprint("\n---add constraint %d\n", t);
    for (int j = 1; j <= w.n; ++j) w.SMin[size_t(j)] = w.arow(t, j);
    double d = getdist();
    double *x = w.x();
    for (int j = 1; j <= w.n; ++j) x[j] += d * w.arow(t, j);
    w.cMAC = t;
    ++w.m;
    w.n1 = w.n;
    if (qrfac1()) return 1;
    if (w.pl[size_t(t)] == -2) {
        // excluded: the last of the list (which the dependent case may
        // have reordered) stays the last active
        w.cMAC = w.e1[0];
    } else {
        uclls(0, t);
    }
    for (int i = w.pl[0]; i > 0; i = w.pl[size_t(i)]) w.tx[size_t(i)] = w.b1[size_t(i)] - w.adot(i, x);
    // the free space again (qrfac1 used n1 as its last column)
    w.n1 = w.n - w.m;
    w.islow = 0;
    w.rt = 1;
    if (w.m == w.n) {
        if (w.ec == -1) {
            if (w.iter > 0 && feasiblep()) return 1;
            return 0;
        }
        if (w.iter == 0) funccomp(x, w.g(), 2);
        if (lagrange() >= 0) {
            w.ecode = 2;
            for (int i = 1; i <= w.im; ++i)
                if (w.e1[size_t(i)] == -2 && excludedviolated(i)) w.ecode = 4;
            return 1;
        }
        if (delcons()) return 1;
    }
    return 0;
}

int qrfac1() {
    qnwork &w = *qn;
    int c = w.cMAC, m = w.m, n = w.n, n1 = w.n1;
    w.lft = w.Q;
    // The row's squares are summed divided by the power of 2 of its
    // largest element (the test below compares them with each other), and
    // the reflection is made of the row's part so scaled (the same
    // reflection): constraint coefficients near 1E200 overflowed and those
    // near 1E-170 vanished. The diagonal element is scaled back.
    double big = 0;
    for (int j = 1; j <= n1; ++j) big = std::fmax(big, std::fabs(w.R(c, j)));
    const int ek = big > 0 && std::isfinite(big) ? std::ilogb(big) : 0;
    double s1 = 0, s0 = 0;
    for (int j = m; j <= n1; ++j) s1 += std::ldexp(w.R(c, j), -ek) * std::ldexp(w.R(c, j), -ek);
    for (int j = 1; j < m; ++j) s0 += std::ldexp(w.R(c, j), -ek) * std::ldexp(w.R(c, j), -ek);
    double eps2 = w.p.eps * w.p.eps;
    if (s1 == 0 && s0 == 0) {
        uclls(-2, c);
        --w.m;
        return 0;
    }
    if (m < 2 || double(n - m + 1) * s0 * eps2 < double(m - 1) * s1) {
        for (int j = m; j <= n1; ++j) w.R(c, j) = std::ldexp(w.R(c, j), -ek);
        double sigma = w.R(c, m) > 0 ? 1.0 : -1.0;
        double alpha = sigma * std::sqrt(s1);
        w.R(c, m) += alpha;
        double beta = w.R(c, m) * alpha;
        w.a1[size_t(m)] = -std::ldexp(alpha, ek);
        // Q = lft H on columns m..n1, H = I - v v'/beta, v = R(c, m..n1)
        for (int i = 1; i <= n; ++i) {
            double s = 0;
            for (int k = m; k <= n1; ++k) s += w.lft(i, k) * w.R(c, k);
            s /= beta;
            for (int k = m; k <= n1; ++k) w.Q(i, k) = w.lft(i, k) - s * w.R(c, k);
        }
        for (int i = 1; i <= w.im; ++i) {
            if (i == c || w.e1[size_t(i)] >= 1 || w.e1[size_t(i)] == -2) continue;
            double s = 0;
            for (int k = m; k <= n1; ++k) s += w.R(i, k) * w.R(c, k);
            s /= beta;
            for (int k = m; k <= n1; ++k) w.R(i, k) -= s * w.R(c, k);
        }
        w.R(c, m) = w.a1[size_t(m)];
        for (int j = m + 1; j <= n; ++j) w.R(c, j) = 0;
        return 0;
    }
    // Dependent on the active normals: the active inequalities must hold.
    double xmax = 0;
    for (int j = 1; j <= n; ++j) xmax = std::max(xmax, std::fabs(w.x()[j]));
    int last = 0;
    for (int i = w.pl[size_t(std::max(w.ec, 0))]; i > 0; i = w.pl[size_t(i)]) {
        double b = w.b1[size_t(i)];
        if (w.adot(i, w.x()) < b - VIOLTOL * xmax * std::fabs(b)) {
            w.ecode = 4;
            return 1;
        }
        last = i;
    }
    if (w.ec >= 0 && w.bb == w.gama && last > 0 && w.pl[size_t(w.ec)] != last) {
        // the last active joins the block after the equalities
        int pred = w.e1[size_t(last)];
        w.pl[size_t(pred)] = 0;
        w.e1[0] = int16_t(pred);
        int next = w.pl[size_t(w.ec)];
        w.pl[size_t(w.ec)] = int16_t(last);
        w.e1[size_t(last)] = int16_t(w.ec);
        w.pl[size_t(last)] = int16_t(next);
        if (next > 0) w.e1[size_t(next)] = int16_t(last);
        w.ec = last;
    }
    uclls(-2, c);
    --w.m;
    return 0;
}

int delcons() {
    qnwork &w = *qn;
    int t = w.tc;
    if (w.p.reptsw & 128) ourprint("\n---delete constraint %d", t);
    int q = 0, cnt = 0;
    for (int i = w.pl[0]; i > 0 && i != t; i = w.pl[size_t(i)]) {
        q = i;
        ++cnt;
    }
    w.m = cnt;
    w.cMAC = w.pl[size_t(t)];
    w.pl[size_t(q)] = int16_t(w.cMAC);
    for (int j = t; j > 0; j = w.pl[size_t(j)]) w.e1[size_t(j)] = -1;
    for (int c = w.pl[size_t(t)]; c > 0; c = w.pl[size_t(c)]) {
        ++w.m;
        w.n1 = w.m + 1;
        w.cMAC = c;
        if (qrfac1()) return 1;
        w.e1[size_t(c)] = int16_t(q);
        q = c;
    }
    w.cMAC = q;
    w.e1[0] = int16_t(q);
    w.pl[size_t(t)] = -1;
    w.n1 = w.n - w.m;
    if (w.ecode == 2) w.ecode = 0;
    w.islow = 0;
    w.rt = 1;
    return 0;
}

double lagrange() {
    qnwork &w = *qn;
    if (w.ec == -1) return MAXPOSV;
    double least = MAXPOSV;
    int k = w.m;
    const double *g = w.g();
    for (int c = w.cMAC; c > 0 && c != w.ec; c = w.e1[size_t(c)], --k) {
        double s = w.qdot(k, g);
        for (int d = w.pl[size_t(c)]; d > 0; d = w.pl[size_t(d)]) s -= w.lg[size_t(d)] * w.R(d, k);
        w.lg[size_t(c)] = s / w.a1[size_t(k)];
        if (w.lg[size_t(c)] < least) {
            least = w.lg[size_t(c)];
            w.tc = c;
        }
    }
    return least;
}

void adjustx() {
    qnwork &w = *qn;
    std::vector<int> order;
    for (int c = w.pl[0]; c > 0; c = w.pl[size_t(c)]) order.push_back(c);
    for (size_t k = 0; k < order.size(); ++k) {
        int c = order[k];
        double s = w.tx[size_t(c)];
        for (size_t j = 0; j < k; ++j) s -= w.tx[size_t(order[j])] * w.R(c, int(j) + 1);
        w.tx[size_t(c)] = s / w.a1[k + 1];
    }
    double *x = w.x();
    for (size_t k = 0; k < order.size(); ++k)
        for (int j = 1; j <= w.n; ++j) x[j] += w.Q(j, int(k) + 1) * w.tx[size_t(order[k])];
}

void adjustb() {
    qnwork &w = *qn;
    for (int i = 1; i <= w.im; ++i) w.b1[size_t(i)] = w.p.b[i] + w.kapa * std::max(std::fabs(w.p.b[i]), 1.0);
}

int testx(int flag) {
    qnwork &w = *qn;
    int k = 0, c = 0;
    const double *x = w.x();
    for (int pass = 0; pass < 5; ++pass) {
        w.bb = 0;
        bool violated = false;
        for (int i = w.pl[0]; i > 0; i = w.pl[size_t(i)]) {
            double s = w.adot(i, x);
            if (s < w.p.b[i]) violated = true;
            w.tx[size_t(i)] = w.b1[size_t(i)] - s;
            double r = std::fabs(w.tx[size_t(i)]) / std::max(std::fabs(w.p.b[i]), 1.0);
            if (r > std::fabs(w.kapa)) c = std::min(c + 1, 1);
            w.bb = std::max(w.bb, r);
        }
        if (!violated && (flag == 0 || c != 1)) break;
        adjustx();
        w.kapa = std::min(w.bb, MAXKAPA);
        if (c < -1) w.kapa = std::min(2.0 * std::abs(c) * w.kapa, MAXKAPA);
        adjustb();
        --c;
        ++k;
    }
    if (flag == 1 && w.bb < w.kapa) {
        w.kapa = std::min((w.kapa + w.bb) / 2, MAXKAPA);
        adjustb();
    }
    if (flag == 1 && k > 0 && w.tc > 0) {
        w.gama = getdist();
        w.gamahere = true;
        if (w.gama <= 0) return addcons() == 1 ? 1 : 2;
        w.gama *= 0.999999999;
    }
    if (w.kapa < 0) w.kapa = std::min(w.bb, MAXKAPA);
    return 0;
}

int feasiblep() {
    qnwork &w = *qn;
    double *x = w.x();
    double *g = w.g();
    if (w.ec != -1) {
        w.ec = -1;
        w.m = 0;
        w.cMAC = 0;
        for (int i = 1; i <= w.im; ++i) {
            if (w.p.e[i] != 0) continue;
            w.tx[size_t(i)] = w.b1[size_t(i)] - w.adot(i, x);
            w.tc = i;
            if (addcons()) return 1;
        }
        w.ec = w.cMAC;
    }
    adjustx();
    for (int i = 1; i <= w.im; ++i) {
        int s = w.e1[size_t(i)];
        if (s == -2 || (w.m == w.n && s == -1)) {
            if (s == -2 ? excludedviolated(i) : w.adot(i, x) < w.b1[size_t(i)] - VIOLTOL * std::fabs(w.b1[size_t(i)])) {
                w.ecode = 4;
                return 1;
            }
        }
    }
    if (w.m == w.n) {
        w.ecode = 2;
        return 1;
    }
    int nviol = 0;
    for (int i = 1; i <= w.im; ++i) {
        if (w.e1[size_t(i)] != -1 || w.pl[size_t(i)] != -1) continue;
        double r = w.b1[size_t(i)] - w.adot(i, x);
        if (r > 0) {
            w.e1[size_t(i)] = -3;
            ++nviol;
        } else if (r == 0) {
            w.tc = i;
            if (addcons()) return 1;
        }
    }
    if (nviol == 0) return 0;
    // Phase one: descend on the sum of the violations.
    for (int j = 1; j <= w.n; ++j) g[j] = 0;
    for (int i = 1; i <= w.im; ++i)
        if (w.e1[size_t(i)] == -3)
            for (int j = 1; j <= w.n; ++j) g[j] -= w.arow(i, j);
    // Each pass satisfies a violated row or activates one, so more passes
    // than rows and variables together means no progress (a region that
    // these constraints leave empty).
    for (int pass = 0; nviol > 0; ++pass) {
        reducegrd();
        for (int i = 1; i <= w.n - w.m; ++i) w.rs[size_t(i)] = -w.rg[size_t(i)];
        srchdir();
        limit(1);
        double step = std::min(w.gama, w.bb);
        if (!(w.bb > 0) || pass > 4 * (w.im + w.n)) {
            w.ecode = 4;
            return 1;
        }
        // the row that is activated on this step counts as satisfied too
        // (its distance was shortened by the safety margin of limit)
        int entering = w.bb <= w.gama ? w.ix : 0;
        for (int i = 1; i <= w.im; ++i) {
            if (w.e1[size_t(i)] != -3) continue;
            double d = w.ox[size_t(i)];
            if ((d > 0 && d <= step) || i == entering) {
                for (int j = 1; j <= w.n; ++j) g[j] += w.arow(i, j);
                --nviol;
                w.e1[size_t(i)] = -1;
            }
        }
        for (int j = 1; j <= w.n; ++j) x[j] += step * w.SMin[size_t(j)];
        if (w.bb < w.gama) {
            w.tc = w.ix;
            if (w.tc > 0 && addcons()) return 1;
            if (nviol > 0 && lagrange() < 0 && delcons()) return 1;
        } else if (w.gama < w.bb) {
            if (w.tc > 0 && addcons()) return 1;
        } else {
            w.tc = w.ix;
            if (w.tc > 0 && addcons()) return 1;
        }
    }
    return 0;
}

}  // namespace tavo
