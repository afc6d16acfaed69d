// Window adjustment and nice limits: the extent of a window's DRAW data, the
// round numbers of nice limits, and the move of each world limit by its code.
#include "graphs/adjust.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "graphs/records.h"

namespace tavo {

dataextent getextent(int16_t w) {
    dataextent e{MAXPOSV, -MAXPOSV, MAXPOSV, -MAXPOSV, 0};
    for (int16_t p : ringmembersof(w)) {
        if (symtab[p].type != CURVE) continue;
        const auto *c = static_cast<const curverec *>(symtab[p].val.ptr);
        if (!c || c->kind != TDRAW || !c->data || c->data->cols != 2) continue;
        const harray *d = c->data;
        bool sep = separatedlinetype(c->linetype);
        double mark = d->rows > 0 ? hel(d, 1, 1) : 0;
        for (int32_t i = 1; i <= d->rows; ++i) {
            double x = hel(d, i, 1), y = hel(d, i, 2);
            if (sep && !(x < mark)) continue;
            if (x < e.xmin) e.xmin = x;
            if (x > e.xmax) e.xmax = x;
            if (y < e.ymin) e.ymin = y;
            if (y > e.ymax) e.ymax = y;
            ++e.count;
        }
    }
    if (e.count == 0) return e;
    // An extent of no width is widened by .5 each way; where .5 does not
    // change the value (beyond 2^53), by an eighth of it (as .5 is of 4), so
    // that a single point near 1E200 is still drawn in a window of its own.
    auto widen = [](double &lo, double &hi) {
        if (lo != hi) return;
        double d = lo - .5 == lo ? std::fabs(lo) / 8 : .5;
        lo -= d;
        hi += d;
    };
    widen(e.xmin, e.xmax);
    widen(e.ymin, e.ymax);
    return e;
}

// Digits of numbers below 1e20, whole numbers only (the scale has made them
// large enough).
double niceify(double p, double q) {
    if (!(p > 1e-19 && p < 1e20 && q < 1e20)) return p;
    char bp[64], bq[64];
    std::snprintf(bp, sizeof bp, "%-19.0f", p);
    std::snprintf(bq, sizeof bq, "%-19.0f", q);
    size_t m = std::strcspn(bp, " "), n = std::strcspn(bq, " ");
    if (m < n) return std::pow(10.0, double(n - 1));
    size_t i = 0;
    while (i < m && i < n && bp[i] == bq[i]) ++i;
    // digit values of p, one more place in front for a carry out of a raised 9
    std::string digits(bp, m);
    std::vector<int> d(m + 1, 0);
    for (size_t k = 0; k < m; ++k) d[k + 1] = digits[k] - '0';
    if (i < m) {
        bool raised = false;
        bool rest = false;
        for (size_t k = i + 1; k < m; ++k) rest = rest || d[k + 1] != 0;
        if (rest) {
            for (size_t k = i + 1; k < m; ++k) d[k + 1] = 0;
            d[i + 1] += 1;
            raised = true;
        }
        int qd = i < n ? bq[i] - '0' : 0;
        if ((d[i + 1] != 0 || raised) && d[i + 1] <= 5 && qd >= 5) d[i + 1] = 5;
    }
    double r = 0;
    for (size_t k = 0; k <= m; ++k) r = r * 10 + d[k];
    return r;
}

// Limits whose larger size lies beyond these are rounded on their digits
// brought to 1 .. 10 by a power of ten: at the scale s, niceify keeps no
// digit of numbers below about 1e-3 and gives numbers of 1e15 and more back
// unrounded, so data near 1E200 or 1E-170 kept limits a tenth of the range
// beyond the data where the same data near 1 has round ones (NiceLimits,
// AtTheEndsOfTheRange). Between them the rounding is left as it is.
constexpr double NICEDIGITSLOW = 1e-3, NICEDIGITSHIGH = 1e10;

void nicelimits(double lo, double hi, double s, double &a, double &b) {
    const double m = std::fmax(std::fabs(lo), std::fabs(hi));
    if (std::isfinite(m) && m > 0 && (m < NICEDIGITSLOW || m > NICEDIGITSHIGH)) {
        // 10^k in two factors: one alone is no normal double for k below -308
        const int k = int(std::floor(std::log10(m)));
        const double up = std::pow(10.0, k / 2), up2 = std::pow(10.0, k - k / 2);
        nicelimits(lo / up / up2, hi / up / up2, s, a, b);
        // a round limit beyond the doubles (data near MAXPOS) is the data's own
        a = a * up * up2;
        b = b * up * up2;
        a = std::isfinite(a) ? std::fmin(a, lo) : lo;
        b = std::isfinite(b) ? std::fmax(b, hi) : hi;
        return;
    }
    double d = (hi - lo) / 10;
    a = 0;
    if (lo != 0 && !(lo > 0 && lo < d)) {
        double p = std::fabs(lo - d) * s, q = std::fabs(lo) * s;
        double t = niceify(std::fmin(p, q), std::fmax(p, q));
        a = t / s;
        if (lo < 0) a = -a;
        if (a > lo) a = lo;
    }
    b = 0;
    if (hi != 0 && !(hi < 0 && hi > -d)) {
        double p = std::fabs(hi + d) * s, q = std::fabs(hi) * s;
        double t = niceify(std::fmin(p, q), std::fmax(p, q));
        b = t / s;
        if (hi < 0) b = -b;
        if (b < hi) b = hi;
    }
}

// The scale at which nice limits are rounded.
constexpr double NICESCALE = 100000;

void adjwind(int16_t w) {
    if (w <= 0 || symtab[w].type != WINDOW) return;
    auto *W = static_cast<windrec *>(symtab[w].val.ptr);
    if (!W) return;
    dataextent data = getextent(w);
    if (data.count == 0) return;
    double xlo = data.xmin, xhi = data.xmax, ylo = data.ymin, yhi = data.ymax;
    int cx0 = W->adjcodes[0], cx1 = W->adjcodes[1], cy0 = W->adjcodes[2], cy1 = W->adjcodes[3];
    double mx0 = (cx0 & ADJMARGIN) ? .05 * (xhi - xlo) : 0;
    double mx1 = (cx1 & ADJMARGIN) ? .05 * (xhi - xlo) : 0;
    double my0 = (cy0 & ADJMARGIN) ? .05 * (yhi - ylo) : 0;
    double my1 = (cy1 & ADJMARGIN) ? .05 * (yhi - ylo) : 0;
    if ((cx0 | cx1) & ADJNICE) {
        double a, b;
        nicelimits(xlo, xhi, NICESCALE, a, b);
        mx0 = (cx0 & ADJNICE) ? xlo - a : 0;
        mx1 = (cx1 & ADJNICE) ? b - xhi : 0;
    }
    if ((cy0 | cy1) & ADJNICE) {
        double a, b;
        nicelimits(ylo, yhi, NICESCALE, a, b);
        my0 = (cy0 & ADJNICE) ? ylo - a : 0;
        my1 = (cy1 & ADJNICE) ? b - yhi : 0;
    }
    double rimage = (W->iymax - W->iymin) / (W->ixmax - W->ixmin);
    double xspan = (xhi + mx1) - (xlo - mx0), yspan = (yhi + my1) - (ylo - my0);
    double rdata = yspan / xspan;
    if (rimage < rdata) {
        double e = (rdata / rimage - 1) * xspan / 2;
        if (cx0 > ADJMATCHABOVE) mx0 = e;
        if (cx1 > ADJMATCHABOVE) mx1 = e;
    } else if (rdata < rimage) {
        double e = (rimage / rdata - 1) * yspan / 2;
        if (cy0 > ADJMATCHABOVE) my0 = e;
        if (cy1 > ADJMATCHABOVE) my1 = e;
    }
    double nx0 = W->wxmin, nx1 = W->wxmax, ny0 = W->wymin, ny1 = W->wymax;
    if (xlo < xhi && (((cx0 & ADJEXPAND) && xlo <= nx0) || ((cx0 & ADJSHRINK) && xlo >= nx0))) nx0 = xlo - mx0;
    if (((cx1 & ADJEXPAND) && xhi >= nx1) || ((cx1 & ADJSHRINK) && xhi <= nx1)) nx1 = xhi + mx1;
    if (ylo < yhi && (((cy0 & ADJEXPAND) && ylo <= ny0) || ((cy0 & ADJSHRINK) && ylo >= ny0))) ny0 = ylo - my0;
    if (((cy1 & ADJEXPAND) && yhi >= ny1) || ((cy1 & ADJSHRINK) && yhi <= ny1)) ny1 = yhi + my1;
    // one limit following data beyond a fixed other would leave the axis
    // without width, and every conversion against it would divide by zero;
    // data from -1E308 to 1E308 would give a width beyond the doubles (every
    // conversion inf/inf, axis numbers NaN) and data a subnormal number
    // apart one whose scale is infinite: such a move is not made either
    // (RangeEnds in windows.do)
    if (std::isnormal(nx1 - nx0)) {
        W->wxmin = nx0;
        W->wxmax = nx1;
    }
    if (std::isnormal(ny1 - ny0)) {
        W->wymin = ny0;
        W->wymax = ny1;
    }
}

}  // namespace tavo
