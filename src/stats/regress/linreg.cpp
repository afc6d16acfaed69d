// LINREG: multiple linear regression with an intercept, linear terms and
// products of pairs, by the normal equations, printing its working.
//
// Method: the normal equations of the terms centred at their means (and
// scaled by powers of 2) are formed and inverted (Gaussian elimination with
// partial pivoting, linalg/lu.h) and solved for y about its mean, and the
// coefficients and (D'D)^-1 carried back to the terms as given; the sums of squares from the
// residuals and the deviations of y from its mean; t values against
// Student's t with N - p degrees of freedom. The p-values are the upper
// tails themselves (fupper, ttwosided), which keep their digits where 1 - P
// gave 0 (regress_test.cpp, LinregPValuesKeepTheirDigits).
// Accuracy: against R's lm on mtcars and warpbreaks: coefficients, standard
// errors and the F test to 1e-9 relative (well-conditioned designs; the normal
// equations square the condition number, so an ill-conditioned design loses
// twice the digits that a QR solution would); data shifted far from 0 give
// the exact least-squares line of their doubles to 1e-9 (mtcars shifted by
// 1E8, 70000 rows near 1E5: regress_test.cpp,
// LinregDoesNotDependOnAShiftOfY).
// Errors: valerr "LINREG" for shapes; a singular D'D is the error of INV after
// D and D'D are printed. Products and sums that overflow, and divisions by 0
// (an exact fit, N = p), are repaired and reported as the arithmetic repairs
// them, before the working prints them.
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <string>
#include <vector>

#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "linalg/lu.h"
#include "stats/hyptest/frame.h"
#include "stats/regress/regress.h"

namespace tavo {

namespace {

// The working goes out in blocks: a line at a time through ourprint (which
// flushes the terminal each time) made LINREG of 10^5 rows take seconds.
class printbuffer {
  public:
    ~printbuffer() { write(); }
    // each block is a safe point: the listing of 10^6 rows takes seconds,
    // and Ctrl-C and terminate are heeded while it is formed
    void add(const char *fmt, ...) TAVO_PRINTF(2, 3) {
        va_list a;
        va_start(a, fmt);
        text += vformat(fmt, a);
        va_end(a);
        if (text.size() < BLOCK) return;
        write();
        tavopollflags();
    }
    void flush() { write(); }

  private:
    void write() {
        if (!text.empty()) ourprint("%s", text.c_str());
        text.clear();
    }
    static constexpr size_t BLOCK = 1 << 16;
    std::string text;
};

// D'D, each sum repaired where it overflows.
harrayptr crossproducts(const harray *D) {
    const int32_t N = D->rows, p = D->cols;
    harrayptr A = newharray(p, p);
    for (int32_t r = 1; r <= N; ++r) {
        const double *dr = hslots(D) + int64_t(r - 1) * p;
        for (int32_t a = 1; a <= p; ++a)
            for (int32_t b = a; b <= p; ++b) hel(A.get(), a, b) += dr[a] * dr[b];
    }
    for (int32_t a = 1; a <= p; ++a)
        for (int32_t b = a; b <= p; ++b) hel(A.get(), a, b) = testvalue(hel(A.get(), a, b));
    for (int32_t a = 1; a <= p; ++a)
        for (int32_t b = 1; b < a; ++b) hel(A.get(), a, b) = hel(A.get(), b, a);
    return A;
}

void printrows(printbuffer &out, const harray *m) {
    for (int32_t i = 1; i <= m->rows; ++i) {
        for (int32_t j = 1; j <= m->cols; ++j) out.add("%lf, ", hel(m, i, j));
        out.add("\n");
    }
}

}  // namespace

termcentring centreterms(harray *D) {
    const int32_t N = D->rows, p = D->cols;
    termcentring t{std::vector<double>(size_t(p) + 1, 0.0), std::vector<double>(size_t(p) + 1, 1.0)};
    for (int32_t c = 2; c <= p; ++c) {
        double sum = 0, big = 0, &m = t.m[size_t(c)], &s = t.s[size_t(c)];
        for (int32_t r = 1; r <= N; ++r) sum += hel(D, r, c);
        if (std::isfinite(sum)) {
            m = sum / N;
        } else {
            for (int32_t r = 1; r <= N; ++r) m += hel(D, r, c) / N;
        }
        for (int32_t r = 1; r <= N; ++r) big = std::fmax(big, std::fabs(hel(D, r, c) - m));
        if (big > 0 && std::isfinite(big)) s = std::ldexp(1.0, std::ilogb(big));
        for (int32_t r = 1; r <= N; ++r) hel(D, r, c) = (hel(D, r, c) - m) / s;
    }
    return t;
}

namespace {

// (T W)[a][j] for the matrix W given by at(i, j).
template <class At>
double tmul(const termcentring &t, At at, int32_t a, int32_t j) {
    if (a > 1) return at(a, j) / t.s[size_t(a)];
    double v = at(1, j);
    for (size_t c = 2; c < t.m.size(); ++c) v -= t.m[c] / t.s[c] * at(int32_t(c), j);
    return v;
}

}  // namespace

std::vector<double> uncentred(const termcentring &c, const std::vector<double> &bc) {
    std::vector<double> b(bc.size(), 0.0);
    for (size_t a = 1; a < bc.size(); ++a) b[a] = tmul(c, [&](int32_t i, int32_t) { return bc[size_t(i)]; }, int32_t(a), 1);
    return b;
}

harray *uncentredcov(const termcentring &c, const harray *Vc) {
    const int32_t p = Vc->rows;
    harrayptr TV = newharray(p, p), V = newharray(p, p);
    for (int32_t a = 1; a <= p; ++a)
        for (int32_t j = 1; j <= p; ++j)
            hel(TV.get(), a, j) = tmul(c, [&](int32_t i, int32_t jj) { return hel(Vc, i, jj); }, a, j);
    // T Vc T' = (T (T Vc)')', Vc being symmetric
    for (int32_t a = 1; a <= p; ++a)
        for (int32_t j = 1; j <= p; ++j)
            hel(V.get(), j, a) = tmul(c, [&](int32_t i, int32_t jj) { return hel(TV.get(), jj, i); }, j, a);
    return V.release();
}

double centredse(const termcentring &c, const harray *Vc, const harray *V, int32_t a) {
    return a == 1 ? sqrtTAVO(hel(V, 1, 1)) : sqrtTAVO(hel(Vc, a, a)) / c.s[size_t(a)];
}

namespace {

// The state of one LINREG fit, phase by phase (linregdesign, linreginverse,
// linregcoefs, linregresiduals, linregtable): each field is set by the
// phase named beside it and read by the later ones.
struct linregstate {
    int32_t N = 0, p = 0;         // rows; terms with the intercept (design)
    const double *yv = nullptr;   // y, 1-based (design)
    harrayptr D, Dc;              // the terms; centred and scaled (design, inverse)
    termcentring tc;              // the centring of Dc (inverse)
    harrayptr Vc, V;              // (Dc'Dc)^-1 and (D'D)^-1 (inverse)
    std::vector<double> bc, b;    // the coefficients, centred and as given (coefs)
    double ymean = 0;             // the mean of y (coefs)
    harrayptr R;                  // the residuals, N by 1 (residuals)
};

// The design matrix D: a column of ones, then each term of M (variable i
// alone where M(i, i) is nonzero, the product of i and j where M(i, j) is,
// i < j), printed with D'D.
void linregdesign(linregstate &st, const harray *y, const harray *X, const harray *M, printbuffer &out) {
    const int32_t k = M->rows, N = X->rows;
    if (M->cols != k || X->cols != k || y->rows != N) valerr("LINREG");
    // the terms: variable i alone (a = 0) or the product of i and a
    struct term {
        int32_t i, a;
    };
    std::vector<term> terms;
    for (int32_t i = 1; i <= k; ++i)
        if (hel(M, i, i) != 0) terms.push_back({i, 0});
    for (int32_t i = 1; i < k; ++i)
        for (int32_t j = i + 1; j <= k; ++j)
            if (hel(M, i, j) != 0) terms.push_back({i, j});
    const int32_t p = int32_t(terms.size()) + 1;
    st.N = N;
    st.p = p;
    st.yv = hslots(y);
    st.D = newharray(N, p);
    for (int32_t r = 1; r <= N; ++r) {
        hel(st.D.get(), r, 1) = 1;
        for (int32_t c = 2; c <= p; ++c) {
            const term &t = terms[size_t(c) - 2];
            hel(st.D.get(), r, c) = testvalue(hel(X, r, t.i) * (t.a ? hel(X, r, t.a) : 1.0));
        }
    }
    out.add("X\n");
    printrows(out, st.D.get());
    harrayptr A = crossproducts(st.D.get());
    out.add("Design Matrix\n");
    printrows(out, A.get());
    out.flush();
}

// (D'D)^-1, printed. The fit itself runs on the terms centred at their means
// and divided by a power of 2 near their largest deviation, Dc = (D - m) / s
// (the intercept's column stays): D'D of terms far from 0 is nearly
// singular, and on X near 1E8 the slope came out 0.9726 for 0.9328
// (shiftscale_test.cpp, DataShiftedBy1E8). With T the map from the centred
// coefficients to these, b = T bc and (D'D)^-1 = T (Dc'Dc)^-1 T'.
void linreginverse(linregstate &st, printbuffer &out) {
    st.Dc.reset(copyharray(st.D.get()));
    st.tc = centreterms(st.Dc.get());
    harrayptr Ac = crossproducts(st.Dc.get());
    st.Vc.reset(inv(Ac.get()));
    Ac.reset();
    st.V.reset(uncentredcov(st.tc, st.Vc.get()));
    for (int64_t e = 1; e <= hcount(st.V.get()); ++e) hslots(st.V.get())[e] = testvalue(hslots(st.V.get())[e]);
    out.add("Inverse Design Matrix\n");
    printrows(out, st.V.get());
}

// The coefficients: X'Y printed, then bc = (Dc'Dc)^-1 Dc'(y - ybar) with
// ybar added to the intercept, and b carried back to the terms as given.
void linregcoefs(linregstate &st, printbuffer &out) {
    const int32_t N = st.N, p = st.p;
    const double *yv = st.yv;
    std::vector<double> u(size_t(p) + 1, 0.0), uc(size_t(p) + 1, 0.0), bc(size_t(p) + 1, 0.0);
    for (int32_t r = 1; r <= N; ++r)
        for (int32_t a = 1; a <= p; ++a) u[size_t(a)] += hel(st.D.get(), r, a) * yv[r];
    for (int32_t a = 1; a <= p; ++a) u[size_t(a)] = testvalue(u[size_t(a)]);
    out.add("X'Y\n");
    for (int32_t a = 1; a <= p; ++a) out.add("%lf, ", u[size_t(a)]);
    out.add("\n");
    // Dc'(y - ybar), and ybar added to the intercept after. Where the sum
    // of y could leave the doubles, y is taken 2^down lower and the
    // coefficients scaled back: on y near 4E307 the mean came out
    // MAXPOS/N and every coefficient 0 after a Zero Divide by Zero, where
    // they fit (tests/e2e/regress/statends.do). Elsewhere down is 0 and
    // the numbers are the same bits.
    double ybig = 0;
    for (int32_t r = 1; r <= N; ++r)
        if (std::isfinite(yv[r])) ybig = std::fmax(ybig, std::fabs(yv[r]));
    const int down = ybig > DBL_MAX / (2.0 * (double(N) + 1)) ? std::ilogb(double(N) + 1) + 2 : 0;
    double ysum = 0;
    for (int32_t r = 1; r <= N; ++r) ysum += std::ldexp(yv[r], -down);
    const double ymeandown = testdiv(testvalue(ysum), N);
    st.ymean = std::ldexp(ymeandown, down);
    // The fit is of y about its mean, which goes back into the intercept:
    // with the raw sum of y in the intercept's entry, the centred columns'
    // sums (not exactly 0) carried it into the slopes, and on mtcars' mpg
    // on wt, both shifted by 1E8, the slope came out -4.7419732 for
    // -5.3444716 (regress_test.cpp, LinregDoesNotDependOnAShiftOfY).
    for (int32_t r = 1; r <= N; ++r) {
        const double yr = std::ldexp(yv[r], -down) - ymeandown;
        uc[1] += yr;
        for (int32_t a = 2; a <= p; ++a) uc[size_t(a)] += hel(st.Dc.get(), r, a) * yr;
    }
    for (int32_t a = 1; a <= p; ++a) {
        for (int32_t c = 1; c <= p; ++c) bc[size_t(a)] += hel(st.Vc.get(), a, c) * uc[size_t(c)];
        if (a == 1) bc[1] += ymeandown;
        bc[size_t(a)] = testvalue(std::ldexp(testvalue(bc[size_t(a)]), down));
    }
    st.b = uncentred(st.tc, bc);
    for (int32_t a = 1; a <= p; ++a) st.b[size_t(a)] = testvalue(st.b[size_t(a)]);
    st.bc = std::move(bc);
}

// The predictions and residuals, printed beside y.
void linregresiduals(linregstate &st, printbuffer &out) {
    const int32_t N = st.N, p = st.p;
    const double *yv = st.yv;
    st.R = newharray(N, 1);
    out.add("y,P,R\n");
    for (int32_t r = 1; r <= N; ++r) {
        double P = 0;
        for (int32_t a = 1; a <= p; ++a) P += hel(st.Dc.get(), r, a) * st.bc[size_t(a)];
        P = testvalue(P);
        const double res = testvalue(yv[r] - P);
        hslots(st.R.get())[r] = res;
        out.add("%lf, %lf, %lf\n", yv[r], P, res);
    }
    out.add("\n");
    out.flush();
}

// The analysis of variance printed, V turned into the covariance of the
// coefficients, and the table of coefficients, standard errors, t values
// and p-values (p by 4).
harray *linregtable(linregstate &st) {
    const int32_t N = st.N, p = st.p;
    const double *yv = st.yv;
    // an exact fit (N = p) or no spread divides by 0: repaired and reported
    // SSTO about the mean of y: y'y - (sum y)^2 / N cancels for y far from
    // 0 (y near 1E8 printed SSTO 8.000 for 9.868, and so F* 355.21 for the
    // 438.85 that the slope's t squared gives; regress_test.cpp,
    // LinregSumsDoNotDependOnAShiftOfY)
    const double ybar = st.ymean;
    // The sums of squares are formed of the residuals and deviations divided
    // by 2^ey, a power of 2 near the largest deviation, and the statistics
    // (F*, R^2, the t values) from these: for y near 1E200 the squares
    // overflowed (F* 0, R^2 0, p-value 1), for y near 1E-170 they vanished;
    // the printed sums are scaled back (shiftscale_test.cpp,
    // DataScaledTowardsTheEnds, LINREG rows).
    double big = 0;
    for (int32_t r = 1; r <= N; ++r) big = std::fmax(big, std::fabs(yv[r] - ybar));
    const int ey = big > 0 && std::isfinite(big) ? std::ilogb(big) : 0;
    double sse = 0, ssto = 0;
    for (int32_t r = 1; r <= N; ++r) {
        const double res = std::ldexp(hslots(st.R.get())[r], -ey), dev = std::ldexp(yv[r] - ybar, -ey);
        sse += res * res;
        ssto += dev * dev;
    }
    sse = testvalue(sse);
    ssto = testvalue(ssto);
    const double mse = testdiv(sse, N - p);
    const double ssr = testvalue(ssto - sse), msr = testdiv(ssr, p - 1);
    auto back = [ey](double v) { return testvalue(std::ldexp(v, 2 * ey)); };
    ourprint("SSE: %lf, MSE: %lf\nSSR: %lf, MSR: %lf\n", back(sse), back(mse), back(ssr), back(msr));
    const double F = testdiv(msr, mse), pF = fupper(F, p - 1, N - p);
    ourprint("SSTO: %lf, F*: %lf, p-value: %lf\n", back(ssto), F, pF);
    ourprint("R^2 (coefficient of multiple correlation): %lf\n", testdiv(ssr, ssto));
    ourprint("R^2 (adjusted coefficient of multiple determination): %lf\n",
             1 - testdiv((N - 1) * sse, (N - p) * ssto));
    // the standard errors: sqrt(MSE (D'D)^-1_aa), of the slopes from the
    // centred terms, (Dc'Dc)^-1_aa / s_a^2 vanishing for terms near 1E200
    std::vector<double> ses(size_t(p) + 1);
    for (int32_t a = 1; a <= p; ++a)
        ses[size_t(a)] = std::ldexp(sqrtTAVO(mse) * centredse(st.tc, st.Vc.get(), st.V.get(), a), ey);
    for (int64_t e = 1; e <= hcount(st.V.get()); ++e) hslots(st.V.get())[e] = back(hslots(st.V.get())[e] * mse);
    harrayptr t = newharray(p, 4);
    for (int32_t a = 1; a <= p; ++a) {
        double se = testvalue(ses[size_t(a)]), tv = testdiv(st.b[size_t(a)], se);
        hel(t.get(), a, 1) = st.b[size_t(a)];
        hel(t.get(), a, 2) = se;
        hel(t.get(), a, 3) = tv;
        hel(t.get(), a, 4) = ttwosided(tv, N - p);
    }
    return t.release();
}

}  // namespace

linfit _linreg(const harray *y, const harray *X, const harray *M, bool keepresid) {
    linregstate st;
    printbuffer out;
    linregdesign(st, y, X, M, out);
    linreginverse(st, out);
    linregcoefs(st, out);
    linregresiduals(st, out);
    harray *table = linregtable(st);
    return linfit{table, st.V.release(), keepresid ? st.R.release() : nullptr};
}

}  // namespace tavo
