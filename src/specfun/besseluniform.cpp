// Sequences of the Bessel functions J and Y of real order by the method of
// the SLATEC routines BESJ, BESY and ASYJY (D. E. Amos, S. L. Daniel and M. K.
// Weston, ACM TOMS 3 (1977) 76-92): the uniform asymptotic expansion for
// large order and what besj and besy build on it.
//
// Method. asyjy: Olver's uniform expansion (DLMF 10.20.4) of J_nu(nu z) or
// Y_nu(nu z) in the Airy functions of nu^(2/3) zeta with the sums of A_k and
// B_k up to k = 4. Near the turning point, |1 - z^2| <= 0.2775, zeta/(1 - z^2),
// A_1..A_4 and B_0..B_4 are power series in 1 - z^2 of up to 26 terms
// (tables asyjygama, asyjyalfa, asyjybeta); beyond, zeta in closed form and
// A_k, B_k from Debye's polynomials (debyec) and the powers of zeta^(-3/2)
// (asyjyar, asyjybr). src/specfun/coefs/mkcoefs.py computes the tables in
// rational arithmetic and checks them against the published values.
// besj, by the region of (x, order): x^2/4 <= order + 1 the power series
// (x <= 1/2 for the two highest orders, otherwise for one order above the
// sequence and Miller's backward recurrence); 12 < x <= max(20, order) the
// uniform expansion at an order of 36 or more and Miller's recurrence, or,
// where Miller's start would lie more than 150 orders up, the expansion at
// the two highest orders and the downward recurrence; x <= 12 beyond the
// series the series at order x^2/4 + 1 and Miller's recurrence; x >
// max(20, order): Hankel's expansion (A&S 9.2.5) below order 1.35 sqrt(x) +
// 60 (100 for more than one member) with the upward recurrence, the uniform
// expansion above. besy: Y of orders from 70 (one member; 100 for more) by
// the uniform expansion, then upward; below, from Y0 and Y1 or besynu.
//
// Mended faults of the published routines (tests/specfun/
// besseluniform_test.cpp):
// - the underflow limit of J, the overflow limit of Y and the logarithm of
//   the tolerance that sets Miller's start were formed from the decimal
//   exponent range (308) and digit count (16) in place of the binary ones
//   (1021, 1024, 53): J below 1e-90 came back as 0, Y above 1e88 was refused
//   and Miller's recurrence started for 1e-5 (UnderflowAndOverflowLimits,
//   J_128.3(0.5) and Y_288(19); SequencesOfJInEachRegion, its Miller rows);
// - 1/3, 2/3 and 5/48 were constants of 15 digits: fn^0.333333333333333
//   is 3.3e-16 ln(fn) off, and the Airy functions multiply that by their
//   exponent (J_36(7.2) was 2e-13 off; TheExpansionFromOrder36);
// - the power series near the turning point summed one term too few, up to
//   1/w times the tolerance (w = |1 - z^2|): Y_3000(2998.56) was 4e-14 off;
//   and 1 - (x/fn)^2 lost the digits of x/fn there: J_5000(5025.65) was
//   8e-14 off (JAndYNearTheTurningPointOfLargeOrders).
//
// Accuracy against mpmath at 50 digits (tests/specfun/data/turning_ref.txt,
// made by mkturning.py; besseluniform_test.cpp). Errors are relative, and
// beyond x = order absolute in units of sqrt(J^2 + Y^2). Orders 50 to 5000
// within 3 order^(1/3) of x = order: besj 5.5e-15 (orders below about 100,
// where it takes Hankel's expansion and up to 60 steps up, 3.1e-14), besy
// 3.9e-15 (integer orders below 70, from Y0 and Y1, 6.5e-10 as before);
// bessjn and bessyn, which besj and besy were before, 2.8e-11 and 1.6e-10
// there for orders that are not integers, 8.6e-10 and 7.7e-10 for integers.
// Elsewhere the rounding of the exponent and the phase grows the error:
// asyjy from order 36 within 4e-15 + 2.1e-15 E (E = wk.expo, the exponent of
// the leading behaviour: the logarithm of the size of J or Y below x = fn,
// the phase above); the sequences of besj in each of its regions within
// 4e-15 + 9e-16 (|ln size| + x), those of besy within 4e-15 + 7.4e-16 (|ln
// size| + x).
//
// Errors: bad arguments of besj and besy, and an overflow of besy, abandon the
// statement ("besj", "besy"); members of J below e^-700.9 are 0 and counted.
#include "specfun/besseljy.h"

#include <algorithm>
#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/airy.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

// 1-based tables of the uniform expansion (see the file's header).
constexpr double gama[27] = {0.0,
#include "specfun/coefs/asyjygama.inc"
};
constexpr double alfa[105] = {0.0,
#include "specfun/coefs/asyjyalfa.inc"
};
constexpr double beta[131] = {0.0,
#include "specfun/coefs/asyjybeta.inc"
};
constexpr double ar[9] = {0.0,
#include "specfun/coefs/asyjyar.inc"
};
constexpr double br[11] = {0.0,
#include "specfun/coefs/asyjybr.inc"
};
constexpr double debyec[66] = {0.0,
#include "specfun/coefs/debyec.inc"
};
// A_i (i = 1..4) and B_i (i = 0..4) at power k of 1 - z^2 (k = 1..26).
constexpr double alfaat(int i, int k) { return alfa[26 * (i - 1) + k]; }
constexpr double betaat(int i, int k) { return beta[26 * i + k]; }

constexpr double TOL = 1e-15;                    // max(MACHEPS, 1e-15)
constexpr double TOLS = -6.90775527898214;       // ln 1e-3: the series' term counts
constexpr double CON1 = 2.0 / 3;
constexpr double CON2 = 1.0 / 3;
constexpr double CON548 = 5.0 / 48;
constexpr double LOG10TWO = 0.3010299956639812;
// J underflows below e^-ELIMJ, Y overflows beyond e^ELIMY.
constexpr double ELIMJ = 2.303 * (1021 * LOG10TWO - 3.0);
constexpr double ELIMY = 2.303 * LOG10TWO * (1024 - 15);
// -ln of the tolerance Miller's start is chosen for.
constexpr double TOLLN = 34.5388;
constexpr int INLIM = 150;                       // Miller's longest recurrence
constexpr double FNULIM[3] = {0.0, 100.0, 60.0}; // Hankel's expansion below 1.35 sqrt(x) + this, by kt
constexpr double RTWO = 1.34839972492648;
constexpr double PDF = 0.785398163397448;        // pi/4
constexpr double RTTP = 0.797884560802865;       // sqrt(2/pi)
constexpr double PP[5] = {0.0, 8.72909153935547, 0.26569393226503, 0.124578576865586, 0.000770133747430388};

// sum_(k=1..n) tab(k) w^(k-1) by Horner's rule.
template <class F>
double series(F tab, int n, double w) {
    double s = tab(n);
    for (int k = n - 1; k >= 1; --k) s = s * w + tab(k);
    return s;
}

}  // namespace

void asyjy(double x, double fn, double flgjy, int16_t in, double *y, asyjywork *wk, int16_t *iflw) {
    const double elim = flgjy >= 0.0 ? ELIMJ : ELIMY;
    *iflw = 0;
    for (int jn = 1; jn <= in; ++jn) {
        // 1 - xx^2 as (fn - x)(fn + x)/fn^2: near the turning point fn - x is
        // exact where 1 - xx^2 would lose the digits of xx
        double xx = x / fn;
        wk->w2 = (fn - x) * (fn + x) / (fn * fn);
        double abw2 = std::fabs(wk->w2);
        wk->w = std::sqrt(abw2);
        wk->fn13 = std::pow(fn, CON2);
        double phi, asum, bsum;
        if (abw2 <= 0.2775) {
            // near the turning point: every sum a power series in w2
            // kmax[i] terms leave w^(kmax[i]) < 1e-3^i; the published count
            // (without the + 1) left up to 1/w times that, 1e-13 near the
            // turning point
            double akm = abw2 > 0.0 ? TOLS / std::log(abw2) : 0.0;
            int kmax[6];
            for (int i = 1; i <= 5; ++i) kmax[i] = std::min(int(std::max(i * akm, 2.0)) + 1, 26);
            double w = wk->w2;
            double s = series([](int k) { return gama[k]; }, kmax[5], w);
            double zeta = w * s, rz = std::sqrt(std::fabs(zeta));
            wk->exppu = CON1 * rz * rz * rz;
            wk->expo = wk->exppu * fn;
            wk->fn13rz = wk->fn13 * rz;
            wk->airyarg = -wk->fn13rz * wk->fn13rz;
            if (zeta > 0.0) {
                if (wk->expo > elim) {
                    *iflw = 1;
                    return;
                }
                wk->airyarg = -wk->airyarg;
            }
            phi = std::sqrt(std::sqrt(4.0 * s));
            double b0 = series([](int k) { return betaat(0, k); }, kmax[5], w);
            double rfn2 = 1.0 / (fn * fn), p = 1.0;
            asum = 1.0;
            bsum = b0;
            for (int i = 1; i <= 4; ++i) {
                p *= rfn2;
                double a = series([i](int k) { return alfaat(i, k); }, kmax[5 - i], w);
                double b = series([i](int k) { return betaat(i, k); }, kmax[5 - i], w);
                asum += a * p;
                bsum += b * p;
                if (std::fabs(a * p) <= TOL && std::fabs(b * p) <= TOL * std::fabs(b0)) break;
            }
            bsum /= fn * wk->fn13;
        } else {
            // away from it: zeta in closed form, A_k and B_k from Debye's polynomials
            double tau = 1.0 / wk->w, t2 = 1.0 / wk->w2, rcz;
            if (wk->w2 >= 0.0) {
                wk->exppu = std::fabs(std::log((1.0 + wk->w) / xx) - wk->w);
                wk->expo = wk->exppu * fn;
                rcz = CON1 / wk->expo;
                if (wk->expo > elim) {
                    *iflw = 1;
                    return;
                }
            } else {
                wk->exppu = std::fabs(wk->w - std::atan(wk->w));
                wk->expo = wk->exppu * fn;
                rcz = -CON1 / wk->expo;
            }
            double r = std::pow(1.5 * wk->exppu, CON2);
            wk->fn13rz = wk->fn13 * r;
            wk->airyarg = wk->w2 >= 0.0 ? wk->fn13rz * wk->fn13rz : -wk->fn13rz * wk->fn13rz;
            phi = std::sqrt((r + r) * tau);
            double tfn = tau / fn, rfn2 = 1.0 / (fn * fn);
            double upol[11], cr[11], dr[11];
            upol[1] = 1.0;
            upol[2] = (debyec[1] * t2 + debyec[2]) * tfn;
            asum = 1.0;
            bsum = upol[2] + CON548 * rcz;
            double relb = TOL * std::fabs(bsum), ap = tfn, rden = 1.0, sign = 1.0, rz = rcz;
            int ks = 0, kp1 = 2, l = 2;
            bool adone = false, bdone = false;
            for (int k = 2; k <= 8; k += 2) {
                for (int step = 0; step < 2; ++step) {
                    ++ks;
                    ++kp1;
                    double s1 = debyec[++l];
                    for (int j = 1; j < kp1; ++j) s1 = s1 * t2 + debyec[++l];
                    ap *= tfn;
                    upol[kp1] = ap * s1;
                    cr[ks] = br[ks] * rz;
                    rz *= rcz;
                    dr[ks] = ar[ks] * rz;
                }
                double sa = upol[k + 1], sb = upol[k + 2] + CON548 * rcz * upol[k + 1];
                for (int m = 1; m <= k; ++m) {
                    sa += cr[m] * upol[k + 1 - m];
                    sb += dr[m] * upol[k + 1 - m];
                }
                rden *= rfn2;
                sign = wk->w2 > 0.0 ? 1.0 : -sign;
                if (rden >= TOL) {
                    asum += sa * sign;
                    bsum += sb * sign;
                    continue;
                }
                // the terms past the tolerance: each sum takes its terms until its own is small
                if (!adone) {
                    asum += sa * sign;
                    adone = std::fabs(sa) < TOL;
                }
                if (!bdone) {
                    bsum += sb * sign;
                    bdone = std::fabs(sb) < relb;
                }
                if (adone && bdone) break;
            }
            bsum /= wk->w2 > 0.0 ? -wk->fn13rz : wk->fn13rz;
        }
        double ai, dai;
        if (flgjy > 0.0)
            jairy(wk->airyarg, &ai, &dai);
        else
            yairy(wk->airyarg, &ai, &dai);
        if (std::fabs(ai) <= 1000.0 * MINPOS / TOL) {
            // scaled so that the products keep their digits
            ai /= TOL;
            dai /= TOL;
            phi *= TOL;
        }
        y[jn] = flgjy * phi * (ai * asum + dai * bsum) / wk->fn13;
        fn -= flgjy;
    }
}

namespace {

// The state of besj between its stages: the members still to compute (nn),
// the highest order fni + fnf the current stage works at (above the
// sequence by ns where a stage needs a higher order), and the values of
// orders fn and fn - 1 it produced (temp[1], temp[2]) or of order fn for
// Miller's recurrence (temp[3]).
struct jstate {
    double x, fnf, fni, xo2, sxo2, xo2l;
    int16_t n, nn, kt, is, ns, in;
    double temp[4];
};

// A member of J that underflows is 0 and counted: the top order drops by
// one. False when none are left.
bool dropmember(jstate &s, double *y) {
    y[s.nn] = 0.0;
    --s.nn;
    s.fni -= 1.0;
    if (s.nn == 0) return false;
    if (s.nn == 1 && s.ns == 0) {
        // one member left: its value needs no recurrence
        s.kt = 2;
        s.is = 2;
    }
    return true;
}

// From temp[1] (order fni + fnf) and temp[2] (one lower) down to y[1]:
// first the ns orders above the sequence, then its members,
// J_(v-1) = (2v/x) J_v - J_(v+1).
void downward(jstate &s, double *y) {
    double trx = 2.0 / s.x, a = s.temp[1], b = s.temp[2], v = s.fni + s.fnf - 1.0;
    for (int k = 0; k < s.ns; ++k) {
        double c = (2.0 * v / s.x) * b - a;
        a = b;
        b = c;
        v -= 1.0;
    }
    y[s.nn] = a;
    if (s.nn == 1) return;
    y[s.nn - 1] = b;
    for (int k = s.nn - 2; k >= 1; --k) {
        y[k] = (v * trx) * y[k + 1] - y[k + 2];
        v -= 1.0;
    }
}

// Miller's recurrence from in orders above fn = fni + fnf, normalised by
// temp[3] = J_fn, then ns orders down to the sequence and through it.
void miller(jstate &s, double *y) {
    double trx = 2.0 / s.x, dtm = s.fni + s.in, tm = (dtm + s.fnf) * trx, ta = 0.0, tb = TOL;
    // count steps down: (ta, tb) holds the two lowest orders reached
    auto down = [&](int count) {
        for (int i = 0; i < count; ++i) {
            double s1 = tb;
            tb = tm * tb - ta;
            ta = s1;
            dtm -= 1.0;
            tm = (dtm + s.fnf) * trx;
        }
    };
    down(s.in);
    ta = (ta / tb) * s.temp[3];
    tb = s.temp[3];
    down(s.ns);
    y[s.nn] = tb;
    if (s.nn == 1) return;
    y[s.nn - 1] = tm * tb - ta;
    for (int k = s.nn - 2; k >= 1; --k) {
        dtm -= 1.0;
        tm = (dtm + s.fnf) * trx;
        y[k] = tm * y[k + 1] - y[k + 2];
    }
}

// The power series at the top order (and one below it for is = 1); false
// when every member underflowed.
bool jseries(jstate &s, double *y) {
    double fn = s.fni + s.fnf, gln, arg;
    for (;;) {
        gln = std::lgamma(fn + 1.0);
        arg = fn * s.xo2l - gln;
        if (arg >= -ELIMJ) break;
        if (!dropmember(s, y)) return false;
        fn = s.fni + s.fnf;
    }
    double earg = std::exp(arg);
    for (;;) {
        double sum = 1.0;
        if (s.x >= TOL) {
            double ak = 3.0, t2 = 1.0, t = 1.0, s1 = fn;
            for (int k = 1; k <= 17; ++k) {
                t = -t * s.sxo2 / (t2 + s1);
                sum += t;
                if (std::fabs(t) < TOL) break;
                t2 += ak;
                ak += 2.0;
                s1 += fn;
            }
        }
        s.temp[s.is] = sum * earg;
        if (s.is != 1) break;
        earg = earg * fn / s.xo2;
        s.fni -= 1.0;
        fn = s.fni + s.fnf;
        s.is = 2;
    }
    if (s.is == 2) {
        if (s.kt == 2) {
            y[1] = s.temp[2];
            return true;
        }
        s.fni += 1.0;  // downward counts from the order of temp[1]
        downward(s, y);
        return true;
    }
    // Miller's start from the series' leading term
    double km = std::max(3.0 - fn, 0.0), tfn = fn + std::floor(km);
    double ta = (gln + tfn - 0.9189385332 - 0.0833333333 / tfn) / (tfn + 0.5);
    ta = s.xo2l - ta;
    double tb = -(1.0 - 1.5 / tfn) / tfn;
    s.in = int16_t(TOLLN / (-ta + std::sqrt(ta * ta - TOLLN * tb)) + 1.5) + int16_t(km);
    miller(s, y);
    return true;
}

// The uniform expansion at the top order; false when every member underflowed.
bool juniform(jstate &s, double *y) {
    asyjywork wk;
    double fn;
    int16_t iflw, i1;
    for (;;) {
        fn = s.fni + s.fnf;
        i1 = int16_t(std::max(std::abs(3 - s.is), 1));
        asyjy(s.x, fn, 1.0, i1, &s.temp[s.is - 1], &wk, &iflw);
        if (!iflw) break;
        if (!dropmember(s, y)) return false;
    }
    if (s.is == 1 || s.is == 2) {
        if (s.kt == 2) {
            y[1] = s.temp[2];
            return true;
        }
        downward(s, y);
        return true;
    }
    // Miller's start from the expansion's exponents
    double ta;
    if (wk.airyarg > 30.0) {
        ta = 0.5 * TOLLN / wk.expo;
        ta = ((0.049382716 * ta - 0.1111111111) * ta + 0.6666666667) * ta * wk.airyarg;
    } else {
        ta = (PP[1] + PP[2] * wk.airyarg) / ((PP[4] * wk.airyarg + PP[3]) * wk.airyarg + 1.0);
    }
    double tb = wk.w2 < 0.1 ? (1.259921049 + (0.167989473 + 0.0887944358 * wk.w2) * wk.w2) / wk.fn13
                            : (wk.exppu + wk.w) / wk.fn13rz;
    double in = ta / tb + 1.5;
    if (in <= INLIM) {
        s.in = int16_t(in);
        miller(s, y);
        return true;
    }
    // too far up: the expansion gives the next lower order as well
    s.temp[1] = s.temp[3];
    s.kt = 1;
    asyjy(s.x, fn - 1.0, 1.0, 1, &s.temp[1], &wk, &iflw);
    downward(s, y);
    return true;
}

// Hankel's expansion at two orders at or below alpha and the upward
// recurrence (x > 20 and the orders small against x).
void jlargex(double x, double alpha, int16_t n, int16_t kt, double *y) {
    double ialp = std::floor(alpha), fnf = alpha - ialp, rtx = std::sqrt(x);
    double in = std::floor(alpha - RTWO * rtx + 2.0), idalp = ialp;
    if (in > 0.0) {
        idalp = ialp - in - 1.0;
        kt = 1;
    } else {
        in = 0.0;
    }
    double fidal = idalp, dalpha = fidal + fnf;
    double arg = ddround(ddadd(ddmul(ddmul(DDPI, dalpha), -0.5), x - PDF));
    double sa = sinTAVO(arg), sb = cosTAVO(arg), coef = RTTP / rtx, etx = 8.0 * x;
    double temp[3];
    for (int is = kt; is <= 2; ++is) {
        double dtm = 4.0 * fidal * fidal, tm = 0.0;
        if (fidal != 0.0 || std::fabs(fnf) >= TOL) tm = 4.0 * fnf * (fidal + fidal + fnf);
        double t2 = (dtm - 1.0 + tm) / etx, s2 = t2, relb = TOL * std::fabs(t2), t1 = etx, s1 = 1.0, fk = 1.0,
               ak = 8.0;
        for (int k = 1; k <= 13; ++k) {
            t1 += etx;
            fk += ak;
            t2 = -t2 * (dtm - fk + tm) / t1;
            s1 += t2;
            t1 += etx;
            ak += 8.0;
            fk += ak;
            t2 = t2 * (dtm - fk + tm) / t1;
            s2 += t2;
            if (std::fabs(t2) <= relb) break;
            ak += 8.0;
        }
        temp[is] = coef * (s1 * sb - s2 * sa);
        fidal += 1.0;
        double t = sa;
        sa = -sb;
        sb = t;
    }
    if (kt == 2) {
        y[1] = temp[2];
        return;
    }
    double tx = 2.0 / x, tm = (idalp + 1.0 + fnf) * tx, s1 = temp[1], s2 = temp[2];
    if (in > 0.0) {
        // up to alpha, then one more
        for (double k = 0; k < in; k += 1.0) {
            double t = s2;
            s2 = tm * s2 - s1;
            tm += tx;
            s1 = t;
        }
        if (n == 1) {
            y[1] = s2;
            return;
        }
        double t = s2;
        s2 = tm * s2 - s1;
        tm += tx;
        s1 = t;
    }
    y[1] = s1;
    if (n == 1) return;
    y[2] = s2;
    for (int i = 3; i <= n; ++i) {
        y[i] = tm * y[i - 1] - y[i - 2];
        tm += tx;
    }
}

}  // namespace

void besj(double x, double alpha, int16_t n, double *y, int16_t *nz) {
    if (n < 1 || x < 0.0 || alpha < 0.0) valerr("besj");
    *nz = 0;
    if (x == 0.0) {
        for (int i = 1; i <= n; ++i) y[i] = (i == 1 && alpha == 0.0) ? 1.0 : 0.0;
        return;
    }
    jstate s{};
    s.x = x;
    s.n = n;
    s.nn = n;
    s.kt = n == 1 ? 2 : 1;
    double ialp = std::floor(alpha);
    s.fnf = alpha - ialp;
    s.fni = ialp + n - 1;
    s.xo2 = 0.5 * x;
    s.sxo2 = s.xo2 * s.xo2;
    s.xo2l = std::log(s.xo2);
    double fnu = s.fni + s.fnf;
    bool done = true;
    if (s.sxo2 <= fnu + 1.0) {
        // the power series: directly for x <= 1/2, else with Miller's recurrence
        if (x <= 0.5) {
            s.is = s.kt;
        } else {
            s.ns = 0;
            s.is = n - 1 + s.ns > 0 ? 3 : s.kt;
        }
        done = jseries(s, y);
    } else if (x > std::max(20.0, fnu)) {
        if (fnu <= RTWO * std::sqrt(x) + FNULIM[s.kt]) {
            jlargex(x, alpha, n, s.kt, y);
            return;
        }
        s.is = s.kt;
        done = juniform(s, y);
    } else if (x > 12.0) {
        s.ns = int16_t(std::max(36.0 - fnu, 0.0));
        s.fni += s.ns;
        s.is = n - 1 + s.ns > 0 ? 3 : s.kt;
        done = juniform(s, y);
    } else {
        s.ns = int16_t(s.sxo2 - fnu) + 1;
        s.fni += s.ns;
        s.is = 3;
        done = jseries(s, y);
    }
    *nz = int16_t(done ? n - s.nn : n);
}

void besy(double x, double fnu, int16_t n, double *y) {
    constexpr double elim = 2.303 * (1021.0 * LOG10TWO - 3.0);
    constexpr double nulim[3] = {0.0, 70.0, 100.0};
    if (fnu < 0.0 || x <= 0.0 || x < 1000.0 * MINPOS || n < 1) valerr("besy");
    double fn = fnu + n - 1;
    if (fn >= 1.0 && x < fn) {
        double ran = std::sqrt(1.0 - (x / fn) * (x / fn));
        if (fn * (std::log((1.0 + ran) / (x / fn)) - ran) > elim) valerr("besy");
    }
    int16_t nb = n < 2 ? n : 2;
    if (fn >= 2.0 && std::floor(fnu) >= nulim[nb]) {
        // large orders: the uniform expansion at fnu and fnu + 1, then upward
        asyjywork wk;
        int16_t iflw;
        asyjy(x, fnu, -1.0, nb, y, &wk, &iflw);
        if (iflw) valerr("besy");
        double tx = 2.0 / x, tm = (fnu + 1.0) * tx;
        for (int i = 3; i <= n; ++i) {
            y[i] = tm * y[i - 1] - y[i - 2];
            tm += tx;
        }
        return;
    }
    double dnu = fnu - std::floor(fnu);
    if (dnu != 0.0) {
        besynu(x, fnu, n, y);
        return;
    }
    // integer orders from Y0 and Y1
    double ya = bessy0(x), yb = bessy1(x), tm = 2.0 / x;
    for (double k = 0; k < fnu; k += 1.0) {
        double yc = tm * yb - ya;
        ya = yb;
        yb = yc;
        tm += 2.0 / x;
    }
    y[1] = ya;
    if (n >= 2) y[2] = yb;
    for (int i = 3; i <= n; ++i) {
        y[i] = tm * y[i - 1] - y[i - 2];
        tm += 2.0 / x;
    }
}

}  // namespace tavo
