// Moving statistics with their end rules, circular convolution and monotone
// regression.
//
// Moving statistics. For means, variances and deviations each column is first
// extended by its end rule into one run of rows + w - 1 values, so that every
// window is a contiguous slice of it; they are summed directly over each
// window, in window order (no running sums, so each element is what a fresh
// sum over its window gives); a window whose sum, or whose deviations' sum,
// passes the largest double is summed scaled by a power of 2 and its result
// scaled back, so that means and deviations of data near the largest double
// stay within the doubles (tests/e2e/specfun/beyonddoubles.do). Medians and quantiles keep the window sorted as
// it slides: pairs (value key, position) in one array, one removal and one
// insertion by binary search and a shift per row, O(w) per row instead of a
// sort. Ties are ordered by window position, which is the order a stable sort
// of the window gives, so the weighted walk up the sorted values sees exactly
// the pairs that a stable sort would. Without weights the walk is the same
// for every window and is done once per column; with weights it is repeated
// per row over the sorted array.
// Checked against NumPy (its pad modes for the end rules, mean, median, var
// and the inverted-cdf interpolated quantile) for every end rule, odd and even
// windows and offsets (tests/linalg/data/mb_moving.txt): worst relative error
// 1.4e-15, 3e-15 for quantiles. A zero sum of weights is a division by zero,
// repaired and reported. A window longer than the data is refused
// (tests/linalg/moving_test.cpp, WindowLongerThanTheData).
#include "linalg/moving.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/fpcheck.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "linalg/mbcommon.h"
#include "linalg/sort.h"

namespace tavo {

// Window elements visited between polls of the keyboard and the flags: a
// few hundredths of a second (at 2^24 MVAR went half a second between them).
constexpr int64_t MOVINGPOLLEVERY = int64_t(1) << 22;
// The running weight that marks the median position.
constexpr double MEDIANMARK = 0.49999999;

int64_t mod(int64_t g, int64_t l) {
    int64_t r = g % l;
    return r < 0 ? r + l : r;
}

static double at(const double *v, int64_t i, int64_t j, int64_t nc) { return v[i * nc + j]; }

// Reflection repeating the ends: index on an axis of length n, and whether it
// falls in a reflected half.
static int64_t evenidx(int64_t i, int64_t n, bool *reflected) {
    const int64_t m = mod(i, 2 * n);
    *reflected = m >= n;
    return m < n ? m : 2 * n - m - 1;
}

// Reflection without repeating the ends; *negate is set when the index comes
// from an odd reflection and is not the end element itself. An axis of length
// 1 always reads its one element.
static int64_t nodupidx(int64_t i, int64_t n, bool *negate) {
    *negate = false;
    if (n <= 1) return 0;
    const int64_t g = i < 0 ? -i : i, q = g / (n - 1), m = g - (n - 1) * q;
    if (q % 2 == 0) return m;
    *negate = m != 0;
    return n - 1 - m;
}

static int64_t bceidx(int64_t i, int64_t n) {
    const int64_t m = mod(i, 2 * n);
    if (m < n) return m;
    return m < 3 * n / 2 ? n - 1 : 0;
}

double ze(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc) {
    if (i < 0 || i >= nr || j < 0 || j >= nc) return 0.0;
    return at(values, i, j, nc);
}

double ce(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc) {
    i = std::clamp<int64_t>(i, 0, nr - 1);
    j = std::clamp<int64_t>(j, 0, nc - 1);
    return at(values, i, j, nc);
}

double pe(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc) {
    return at(values, mod(i, nr), mod(j, nc), nc);
}

double epe(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc) {
    bool ri, rj;
    const int64_t ii = evenidx(i, nr, &ri), jj = evenidx(j, nc, &rj);
    return at(values, ii, jj, nc);
}

double ope(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc) {
    bool ri, rj;
    const int64_t ii = evenidx(i, nr, &ri), jj = evenidx(j, nc, &rj);
    const double v = at(values, ii, jj, nc);
    return ri != rj ? -v : v;
}

double epenodup(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc) {
    bool ni, nj;
    const int64_t ii = nodupidx(i, nr, &ni), jj = nodupidx(j, nc, &nj);
    return at(values, ii, jj, nc);
}

double openodup(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc) {
    bool ni, nj;
    const int64_t ii = nodupidx(i, nr, &ni), jj = nodupidx(j, nc, &nj);
    const double v = at(values, ii, jj, nc);
    return ni != nj ? -v : v;
}

double bce(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc) {
    return at(values, bceidx(i, nr), bceidx(j, nc), nc);
}

extfn movingext(int32_t endcode) {
    switch (endcode) {
        case 0: return ze;
        case 1: return pe;
        case 2: return epenodup;
        case 3: return openodup;
        case 4: return epe;
        case 5: return ope;
        default: return ce;
    }
}

namespace {

enum class mstat { mean, median, quantile, var, stddev, avdev };

// The range of deviations whose squares need no scaling (movingstat).
constexpr double MOVSAFEHI = 1e150, MOVSAFELO = 1e-150;

// One entry of the sorted window: the order key of the value and its
// position in the extended column.
struct wslot {
    uint64_t key;
    int64_t pos;
};
inline bool wless(const wslot &a, const wslot &b) { return a.key < b.key || (a.key == b.key && a.pos < b.pos); }

// The window of one column kept sorted as it slides down the extended
// column; the values of the window are kept in a ring of w slots (position t
// of the extended column in slot t mod w).
class slidingorder {
  public:
    // at(t): the value at position t of the extended column.
    template <class F>
    slidingorder(F at, int32_t w) : ring_(size_t(w)), win_(size_t(w)) {
        for (int32_t s = 0; s < w; ++s) {
            ring_[size_t(s)] = at(s);
            win_[size_t(s)] = {sortkey(ring_[size_t(s)], 1), s};
        }
        std::sort(win_.begin(), win_.end(), wless);
    }
    // Moves the window from starting at first - 1 to starting at first; x is
    // the value entering at its end.
    void slide(int64_t first, double x) {
        const int64_t w = int64_t(win_.size());
        double &slot = ring_[size_t((first - 1) % w)];
        const wslot old = {sortkey(slot, 1), first - 1};
        const wslot nw = {sortkey(x, 1), first - 1 + w};
        slot = x;
        const int64_t io = std::lower_bound(win_.begin(), win_.end(), old, wless) - win_.begin();
        const int64_t in = std::lower_bound(win_.begin(), win_.end(), nw, wless) - win_.begin();
        if (in > io) {
            std::copy(win_.begin() + io + 1, win_.begin() + in, win_.begin() + io);
            win_[size_t(in - 1)] = nw;
        } else {
            std::copy_backward(win_.begin() + in, win_.begin() + io, win_.begin() + io + 1);
            win_[size_t(in)] = nw;
        }
    }
    // The k-th smallest value (1-based) and its position in the extended column.
    double value(int64_t k) const { return ring_[size_t(win_[size_t(k - 1)].pos % int64_t(win_.size()))]; }
    int64_t pos(int64_t k) const { return win_[size_t(k - 1)].pos; }

  private:
    std::vector<double> ring_;
    std::vector<wslot> win_;
};

// Mean of two neighbours in sorted order, without overflow near the largest
// doubles.
double midpoint(double a, double b) {
    const double s = (a + b) / 2;
    return std::isfinite(s) || !std::isfinite(a) || !std::isfinite(b) ? s : a / 2 + b / 2;
}

// The weights of one window, their sum and the weights divided by it, each
// 1-based.
struct windowweights {
    std::vector<double> wts, p;
    double sumw = 0;
};

// The weights of column l: column (l - 1) mod its columns + 1 of wt, or all
// 1 without wt.
void columnweights(windowweights &ww, const harray *wt, int64_t l, int64_t w) {
    if (wt) {
        const int64_t col = (l - 1) % wt->cols + 1;
        for (int64_t b = 1; b <= w; ++b) ww.wts[size_t(b)] = hel(wt, b, col);
    }
    ww.sumw = 0;
    for (int64_t b = 1; b <= w; ++b) ww.sumw += ww.wts[size_t(b)];
    for (int64_t b = 1; b <= w; ++b) ww.p[size_t(b)] = fpdiv(ww.wts[size_t(b)], ww.sumw);
}

// The weighted mean of the w values win[0..w-1].
double windowmean(const double *win, const windowweights &ww, int64_t w) {
    // (through a plain pointer: an element call per term made a window of
    // 40000 take most of a minute in the sanitizers' build)
    const double *wts = ww.wts.data();
    double s = 0;
    for (int64_t b = 1; b <= w; ++b) s += wts[b] * win[b - 1];
    // A window of values near the largest double whose sum passes it
    // (MMEAN(LIST(1.7E308, 1.7E308), 2) was MAXPOS after an overflow
    // report): summed scaled by 2^-sh, sh past the exponent of the sum of
    // the weights' sizes, and the mean scaled back.
    int sh = 0;
    if (!std::isfinite(s)) {
        double wsize = 0;
        for (int64_t b = 1; b <= w; ++b) wsize += std::fabs(ww.wts[size_t(b)]);
        std::frexp(wsize, &sh);
        s = 0;
        for (int64_t b = 1; b <= w; ++b) s += ww.wts[size_t(b)] * std::ldexp(win[b - 1], -sh);
    }
    return sh == 0 ? fpdiv(s, ww.sumw) : std::ldexp(fpdiv(s, ww.sumw), sh);
}

// The weighted variance, standard deviation or mean absolute deviation
// (kind) of a window about its mean m.
double windowspread(mstat kind, const double *win, const windowweights &ww, int64_t w, double m) {
    // Deviations beyond 1E150, whose squares overflow, or whose sum passes
    // the largest double, and deviations below 1E-150, whose squares
    // underflow (MSTDDEV of data near 1E200 was MAXPOS, near 1E-170 0;
    // MAVDEV of 1.7E308 and -1.7E308 MAXPOS): such a window is summed scaled
    // by 2^-ex and the result scaled back. The sizes are taken from half the
    // deviations, which cannot overflow.
    int ex = 0;
    double big = 0;
    for (int64_t b = 1; b <= w; ++b) big = std::fmax(big, std::fabs(win[b - 1] / 2 - m / 2));
    if (big > MOVSAFEHI / 2 || (big > 0 && big < MOVSAFELO / 2)) {
        std::frexp(big, &ex);
        ex += 1;
    }
    const double *wts = ww.wts.data();
    double d2 = 0;
    for (int64_t b = 1; b <= w; ++b) {
        const double dv = ex == 0 ? win[b - 1] - m : std::ldexp(win[b - 1], -ex) - std::ldexp(m, -ex);
        d2 += kind == mstat::avdev ? std::fabs(wts[b] * dv) : wts[b] * (dv * dv);
    }
    double out = fpdiv(d2, ww.sumw);
    if (kind == mstat::stddev) out = std::ldexp(sqrtTAVO(out), ex);
    else if (kind == mstat::avdev) out = std::ldexp(out, ex);
    else if (ex != 0) out = std::ldexp(out, 2 * ex);
    return out;
}

// Counts the work of one window and polls the flags every MOVINGPOLLEVERY.
void movingpoll(int64_t &polls, int64_t w, const char *name) {
    if ((polls += w + 1) >= MOVINGPOLLEVERY) {
        polls = 0;
        mbpoll(name);
    }
}

// The place where the running weights of a window in sorted order stop: the
// k-th value (0 where they never do), the running weight P before it and Pn
// with it. weight(k) is the weight of the k-th smallest value.
struct orderstop {
    int64_t k = 0;
    double P = 0, Pn = 0;
};
template <class Weight>
orderstop findstop(mstat kind, double q, int64_t w, Weight weight) {
    orderstop st;
    double run = 0;
    for (int64_t k = 1; k <= w; ++k) {
        const double next = run + weight(k);
        if (kind == mstat::median ? next > MEDIANMARK : q <= next) {
            st.k = k;
            st.P = run;
            st.Pn = next;
            break;
        }
        run = next;
    }
    return st;
}

// The median or the q-quantile of a window in sorted order at its stop.
double orderedvalue(mstat kind, double q, const slidingorder &order, int64_t w, const orderstop &st) {
    const int64_t k = st.k;
    if (kind == mstat::median) {
        if (!k) return 0;
        return (w % 2 == 0 && k < w) ? midpoint(order.value(k), order.value(k + 1)) : order.value(k);
    }
    if (k) {
        const double xv = order.value(k), xprev = order.value(k > 1 ? k - 1 : 1);
        return xv == xprev ? xprev : xprev + ((q - st.P) / (st.Pn - st.P)) * (xv - xprev);
    }
    // The running weights fell short of q by rounding (q = 1): the quantile
    // is the largest value.
    return order.value(w);
}

harray *movingstat(mstat kind, const char *name, const harray *x, double q, int32_t w, int32_t offset,
                   int32_t endcode, const harray *wt) {
    if (w < 0) valerr(name);
    // a window longer than the data is refused before anything is allocated:
    // the extended column and the weights grow with it (MMEAN of 6 rows with
    // a window of 1E8 took 2.3 GB and 45 s)
    if (x->rows > 0 && w > x->rows) valerr(name);
    if (kind == mstat::quantile && !(q >= 0 && q <= 1)) valerr(name);
    if (wt && (wt->rows < w || wt->cols < 1)) shapeerr(name);
    const int64_t r = x->rows, c = x->cols;
    harrayptr res = newharray(r, c);
    if (r == 0 || c == 0) return res.release();
    const extfn ext = movingext(endcode);
    const int64_t start = int64_t(offset) - w / 2;
    const bool ordered = kind == mstat::median || kind == mstat::quantile;
    std::vector<double> e(ordered ? 0 : size_t(r + w));
    windowweights ww{std::vector<double>(size_t(w) + 1, 1.0), std::vector<double>(size_t(w) + 1)};
    int64_t polls = 0;
    for (int64_t l = 1; l <= c; ++l) {
        auto at = [&](int64_t t) { return ext(hslots(x) + 1, start + t, l - 1, r, c); };
        if (!ordered)
            for (int64_t s = 0; s < r + w - 1; ++s) e[size_t(s)] = at(s);
        columnweights(ww, wt, l, w);

        if (!ordered) {
            for (int64_t v = 1; v <= r; ++v) {
                const double *win = &e[size_t(v - 1)];
                const double m = windowmean(win, ww, w);
                hel(res.get(), v, l) = kind == mstat::mean ? m : windowspread(kind, win, ww, w, m);
                movingpoll(polls, w, name);
            }
            continue;
        }

        if (w == 0) continue;  // no window: every element stays 0
        // Without weights every window walks the same running sums: find the
        // stopping place once.
        const orderstop fixed = wt ? orderstop{} : findstop(kind, q, w, [&](int64_t) { return ww.p[1]; });
        slidingorder order(at, w);
        for (int64_t v = 1; v <= r; ++v) {
            if (v > 1) order.slide(v - 1, at(v - 2 + w));
            const orderstop st =
                wt ? findstop(kind, q, w, [&](int64_t kk) { return ww.p[size_t(order.pos(kk) - (v - 1) + 1)]; })
                   : fixed;
            hel(res.get(), v, l) = orderedvalue(kind, q, order, w, st);
            movingpoll(polls, w, name);
        }
    }
    return res.release();
}

}  // namespace

harray *_mmean(const harray *x, int32_t w, int32_t offset, int32_t endcode, const harray *wt) {
    return movingstat(mstat::mean, "MMEAN", x, 0, w, offset, endcode, wt);
}
harray *_mmedian(const harray *x, int32_t w, int32_t offset, int32_t endcode, const harray *wt) {
    return movingstat(mstat::median, "MMEDIAN", x, 0, w, offset, endcode, wt);
}
harray *_mquantile(const harray *x, double q, int32_t w, int32_t offset, int32_t endcode, const harray *wt) {
    return movingstat(mstat::quantile, "MQUANTILE", x, q, w, offset, endcode, wt);
}
harray *_mvar(const harray *x, int32_t w, int32_t offset, int32_t endcode, const harray *wt) {
    return movingstat(mstat::var, "MVAR", x, 0, w, offset, endcode, wt);
}
harray *_mstddev(const harray *x, int32_t w, int32_t offset, int32_t endcode, const harray *wt) {
    return movingstat(mstat::stddev, "MSTDDEV", x, 0, w, offset, endcode, wt);
}
harray *_mavdev(const harray *x, int32_t w, int32_t offset, int32_t endcode, const harray *wt) {
    return movingstat(mstat::avdev, "MAVDEV", x, 0, w, offset, endcode, wt);
}

// End rules of the convolution: of the matrix (e1) and of the kernel (e2);
// codes 3 and 4 name the two reflections in opposite orders.
static extfn convext(int32_t code, bool kernel) {
    switch (code) {
        case 0: return ze;
        case 1: return pe;
        case 2: return bce;
        case 3: return kernel ? epe : ope;
        case 4: return kernel ? ope : epe;
        case 5: return openodup;
        default: return epenodup;
    }
}

// Direct evaluation of the circular sum, Nr*Nc*Nr*Nc products; the keyboard
// is polled once per output row.
harray *_convolve(const harray *a, const harray *k, int32_t e1, int32_t e2) {
    const int64_t R = std::max(a->rows, k->rows), W = std::max(a->cols, k->cols);
    std::vector<double> ap(size_t(R * W), 0.0), kp(size_t(R * W), 0.0);
    for (int64_t i = 1; i <= a->rows; ++i)
        for (int64_t j = 1; j <= a->cols; ++j) ap[size_t((i - 1) * W + j - 1)] = hel(a, i, j);
    for (int64_t i = 1; i <= k->rows; ++i)
        for (int64_t j = 1; j <= k->cols; ++j) kp[size_t((i - 1) * W + j - 1)] = hel(k, i, j);
    const int64_t Nr = (R == 1 || e1 == 1) ? R : 2 * R, Nc = (W == 1 || e2 == 1) ? W : 2 * W;
    const extfn fa = convext(e1, false), fk = convext(e2, true);
    std::vector<double> ax(size_t(Nr * Nc)), kx(size_t(Nr * Nc));
    for (int64_t i = 0; i < Nr; ++i)
        for (int64_t j = 0; j < Nc; ++j) {
            ax[size_t(i * Nc + j)] = fa(ap.data(), i, j, R, W);
            kx[size_t(i * Nc + j)] = fk(kp.data(), i, j, R, W);
        }
    harrayptr res = newharray(Nr, Nc);
    for (int64_t i = 0; i < Nr; ++i) {
        mbpoll("CONVOLVE");
        for (int64_t j = 0; j < Nc; ++j) {
            // the same terms in the same order as the sum over p and q of
            // a(p, q) k((i - p) mod Nr, (j - q) mod Nc), each index's wrap
            // taken as a split of its range rather than a division per term
            // (CONVOLVE of 40000 rows took a minute, nearly all of it in the
            // remainders)
            double s = 0;
            for (int64_t p = 0; p < Nr; ++p) {
                const double *krow = &kx[size_t((p <= i ? i - p : i - p + Nr) * Nc)];
                const double *arow = &ax[size_t(p * Nc)];
                for (int64_t q = 0; q <= j; ++q) s += arow[q] * krow[j - q];
                for (int64_t q = j + 1; q < Nc; ++q) s += arow[q] * krow[j - q + Nc];
            }
            hel(res.get(), i + 1, j + 1) = s;
        }
    }
    return res.release();
}

// Pool-adjacent-violators on the last column (Barlow, Bartholomew, Bremner
// and Brunk, "Statistical Inference under Order Restrictions", 1972): blocks
// of a stack keep the sum and count of their original values; a new value is
// pushed as a block and merged with the block below while that block's mean
// is greater (in the direction's sign). Each value is pushed and merged at
// most once, O(n). Checked against the max-min formula for the isotonic fit
// in exact rational arithmetic (tests/linalg/data/mb_monot.txt): worst
// relative error 1.4e-16. Where a block's sum could leave the doubles
// (values above MAXPOS / n), the values are summed divided by 2^down, a
// power of 2 above n, and the means multiplied back: MONOT(LIST(1.7E308,
// 1.6E308)) gave MAXPOS twice for 1.65E308 (tests/e2e/matrix/rangeends.do).
// Elsewhere down is 0 and the numbers are the same bits.
harray *_monot(const harray *x, double d) {
    const double s = d >= 0 ? 1.0 : -1.0;
    harrayptr res(copyharray(x));
    const int64_t n = x->rows, c = x->cols;
    if (c == 0 || n == 0) return res.release();
    double big = 0;
    for (int64_t i = 1; i <= n; ++i)
        if (std::isfinite(hel(x, i, c))) big = std::fmax(big, std::fabs(hel(x, i, c)));
    const int down = big > DBL_MAX / double(n) ? std::ilogb(double(n)) + 1 : 0;
    struct block {
        double sum;
        int64_t count;
    };
    std::vector<block> st;
    st.reserve(size_t(n));
    for (int64_t i = 1; i <= n; ++i) {
        st.push_back({s * std::ldexp(hel(x, i, c), -down), 1});
        while (st.size() >= 2) {
            const block &top = st.back(), &below = st[st.size() - 2];
            if (!(below.sum / double(below.count) > top.sum / double(top.count))) break;
            block merged = {below.sum + top.sum, below.count + top.count};
            st.pop_back();
            st.back() = merged;
        }
    }
    int64_t i = 1;
    for (const block &b : st) {
        const double m = s * std::ldexp(b.sum / double(b.count), down);
        for (int64_t k = 0; k < b.count; ++k, ++i) hel(res.get(), i, c) = m;
    }
    return res.release();
}

}  // namespace tavo
