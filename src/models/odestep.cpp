// The multistep step engine: a state machine that advances the ODE system by
// one request at a time for the driver, never calling the system itself.
//
// Method: two modes of fixed order on unequal steps. Non-stiff: a three-step
// Adams-Bashforth predictor and a four-point Adams-Moulton corrector applied
// once (predict, evaluate, correct, evaluate). Stiff: cubic extrapolation
// through the last four points as predictor and a backward-differentiation
// corrector, either 0.45 times the second-order plus 0.55 times the
// third-order formula (Gear-Shrager, METHOD 0 and 2) or the third-order
// formula (Gear-Tu, METHOD 3), solved by one Newton step with the Jacobian
// (replaced by the first-order inverse when cs0 times the row-sum norm of the
// Jacobian is below 0.02). The coefficients are the exact ones of each
// formula for the last four step lengths, made for the first four steps after
// a change of step size. The truncation error is estimated from the
// difference of corrector and predictor (divided by 9) and the corrector
// error from the residual of the implicit formula, both relative to
// ERRFAC times |y|; the step changes by sqrt(0.5 / error) within [0.1, 10].
// METHOD 0 watches the average step over windows of 12, 14, ... steps and
// switches between the modes. Output times inside a step are served by cubic
// interpolation through the last four points.
// Sources: C. W. Gear, Numerical Initial Value Problems in Ordinary
// Differential Equations (Prentice-Hall, 1971), chapters 9 and 11; the
// coefficients on unequal steps by Lagrange interpolation as in Hairer,
// Norsett and Wanner, Solving ODEs I, section III.5.
// METHOD 0's test of the average step is no test of stiffness: a window
// whose average step is below ewantstep (0.98 of the span over
// max(points, 80)) and not nine times the last average sends the Adams
// mode to the Gear formulas, and a shrinking average in the Gear mode sends
// it back, so that a non-stiff problem needing more than about 80 steps
// goes back and forth between the two (the orbit DETEST D3 at ERRFAC 1e-8:
// 40 switches and 833 Jacobians, IntegrateAccuracy.DetestProblems), and the
// Gear formulas' lower order then rules its error. HELP INTEGRATE says so
// and sends non-stiff problems to METHOD 1.
// Accuracy, the worst error at the output times relative to each state's
// largest size, against exact or reference solutions: METHOD 1 within 20
// ERRFAC^(2/3) on the non-stiff DETEST problems A1-A4, B1-B5, C1, D1-D5 at
// ERRFAC 1e-6 and 1e-8 (D5 at 1e-6 the worst, 1.8e-3), and within 0.5
// ERRFAC^(2/3) on six others from 1e-5 to 1e-11; METHOD 0 up to 0.20 on
// the same DETEST problems at 1e-6 and 1.8e-2 at 1e-8 (D5; D3 2.0e-2 and
// 6.6e-3), within 10 ERRFAC^(2/3) on the six others
// (tests/models/integrate_test.cpp, IntegrateAccuracy.DetestProblems and
// ErrorAgainstErrfac).
// Errors: a Newton matrix that stays singular while the step cannot change
// is the error "the Newton matrix of the ODE system stays singular at t =
// %lg"; steps that fail at the minimum step size are requests 6 and 7, an
// overflowed state (never accepted, in the start-up neither) with maxe
// infinite.
#include "models/odeint.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/output.h"
#include "core/samesign.h"

namespace tavo {

odeintstate integ = {};  // set up by odedriver, advanced by ode, read by the delay terms

// Scaled errors at or below this give the largest step growth.
constexpr double TINYERROR = 0.005;
// Limits of the step-size factor.
constexpr double MINFACTOR = 0.1, MAXFACTOR = 10;
// The truncation error is the corrector-predictor difference divided by this.
constexpr double TRUNCDIV = 9;
// Below this cs0 times the Jacobian's norm the Newton matrix is not factored.
constexpr double LINITBOUND = 0.02;
// Singular Newton matrices at a step that cannot change before giving up.
constexpr int16_t MAXSINGULAR = 3;
// A step that the time's rounding changes by at most this relative amount
// is kept as meant (steptime).
constexpr double KEEPSTEP = 1e-12;
// The estimate of a start-up step (straight history: the first-order
// start's predictor against its corrector) may reach this many times the
// tolerance where the step is longer than meant (forced): the start-up's
// error lies far below it (U' = -U from 1E14, steps of the spacing 1/64:
// estimates of 16, the whole run 1.3e-5 off at ERRFAC 1e-6), while a step
// too long for the problem exceeds it by far (1E15: 1100; 1E16: 1.3e6).
constexpr double STARTUPSLACK = 100;
// Largest interval between scheduled Jacobians, in accepted steps.
constexpr int32_t MAXPBOUND = 1 << 30;

double timespacing(double t) {
    double a = std::fabs(t);
    return std::nextafter(a, HUGE_VAL) - a;
}

namespace {

enum label { KINT, NEWSTEP, CORRECTOR, CORRTEST, ACCEPT, OUTPUT, SCHEDULE, ROTATE, NEXTSIZE, FAILURE };

void copyvec(double *to, const double *from, int16_t n) { std::copy(from + 1, from + n + 1, to + 1); }

// Moves the time by h from told and keeps as h01 the step actually made,
// (told + h) - told, which the coefficients and the history then use: far
// from time 0 the spacing of the doubles rounds the step, and the unrounded
// h in the formulas helped give U' = -U from 1E12 the value -0.293 at
// 1E12 + 5 for e^-5 (tests/e2e/odes/farstart). A step rounded by no more
// than KEEPSTEP keeps its value, so that runs near 0 take the steps they
// always took. A step that the spacing cannot represent at all is refused.
void steptime(odeintstate &S, double h) {
    S.t = S.told + h;
    double made = S.t - S.told;
    S.h01 = std::fabs(made - h) <= KEEPSTEP * std::fabs(h) ? h : made;
    // a step of one spacing meant, rounded up to two, is twice as long
    if (std::fabs(S.h01) > std::fabs(h) && std::fabs(h) < 2 * timespacing(S.told)) S.forced = 2;
    if (S.h01 == 0)
        error("the ODE step of %lg from t = %.17lg is below the spacing of the times there; start the time nearer "
              "to 0",
              h, S.told);
}

void adamscoefficients(odeintstate &S) {
    double a = S.h01 * S.h01 / 6, b = S.h01 * S.h01 / 12;
    S.p3 = a * (2 * S.h02 + S.h12) / (S.h13 * S.h23);
    S.p2 = -a * (2 * S.h03 + S.h13) / (S.h12 * S.h23);
    S.p1 = S.h01 - S.p2 - S.p3;
    S.c3 = b * S.h01 * (S.h02 + S.h12) / (S.h03 * S.h13 * S.h23);
    S.c2 = -b * S.h01 * (S.h03 + S.h13) / (S.h02 * S.h12 * S.h23);
    S.c1 = b * (S.h03 + 2 * S.h12 + S.h13) / (S.h12 * S.h13) + S.h01 / 2;
    S.c0 = S.h01 - S.c1 - S.c2 - S.c3;
}

void gearcoefficients(odeintstate &S) {
    S.r1 = (S.h02 / S.h12) * (S.h03 / S.h13) * (S.h04 / S.h14);
    S.r2 = -(S.h01 / S.h12) * (S.h03 / S.h23) * (S.h04 / S.h24);
    S.r3 = (S.h01 / S.h13) * (S.h02 / S.h23) * (S.h04 / S.h34);
    S.r0 = -(S.h01 / S.h14) * (S.h02 / S.h24) * (S.h03 / S.h34);
    double u = S.h02 / S.h01, v = S.h03 / S.h01, w = u * v + u + v;
    if (S.method == 3) {
        S.cs0 = S.h01 * u * v / w;
        S.cs1 = (u * v) * (u * v) / ((u - 1) * w * (v - 1));
        S.cs3 = u * u / ((v - u) * w * (v - 1));
        S.cs2 = 1 - S.cs1 - S.cs3;
    } else {
        S.cs0 = (0.45 * u / (u + 1) + 0.55 * u * v / w) * S.h01;
        S.cs2 = -(0.55 * v * v / ((u - 1) * w * (v - u)) + 0.45 / ((u - 1) * (u + 1)));
        S.cs3 = 0.55 * u * u / ((v - 1) * w * (v - u));
        S.cs1 = 1 - S.cs2 - S.cs3;
    }
}

// Coefficients (for the first four steps of a step size) and the predictor.
void newstep(odeintstate &S) {
    if (++S.coefcount < 5) {
        if (S.nstiff == 0) {
            adamscoefficients(S);
        } else {
            gearcoefficients(S);
            S.inveval = 0;
        }
    }
    int16_t n = S.neqs;
    if (S.nstiff == 0) {
        for (int16_t i = 1; i <= n; ++i) {
            S.yc[i] = S.my1[i] + S.c1 * S.dy1[i] + S.c2 * S.dy2[i] + S.c3 * S.dy3[i];
            S.y[i] = S.yp[i] = S.my1[i] + S.p1 * S.dy1[i] + S.p2 * S.dy2[i] + S.p3 * S.dy3[i];
        }
    } else {
        for (int16_t i = 1; i <= n; ++i) {
            S.yc[i] = S.cs1 * S.my1[i] + S.cs2 * S.y2[i] + S.cs3 * S.y3[i];
            S.y[i] = S.yp[i] = S.r1 * S.my1[i] + S.r2 * S.y2[i] + S.r3 * S.y3[i] + S.r0 * S.my0[i];
        }
    }
}

// A state that has left the doubles (the solution overflows, or a step too
// long for it): maxe is infinite, bade its equation, so that the step fails
// and, at the smallest step, the driver reports an overflow. Left to the
// tolerance, such a state made "truncation error = nan", and the start-up
// (whose steps are not tested) accepted it: " dy[1]: -nan".
bool overflowed(odeintstate &S, const double *v) {
    for (int16_t i = 1; i <= S.neqs; ++i)
        if (!std::isfinite(v[i])) {
            S.maxe = HUGE_VAL;
            S.bade = i;
            S.maxi = 0;
            S.badi = 0;
            return true;
        }
    return false;
}

// Whether the next step size is fixed (start-up, constant steps) or already
// the smallest: a singular Newton matrix would come back unchanged.
bool stepfixed(const odeintstate &S) {
    return (S.stepdown == 0 && S.numsteps <= 3) || S.forcedrun == 4 || std::fabs(S.h01) <= S.hmin;
}

// The corrector; false when the Newton matrix is singular (then maxe is 2).
bool corrector(odeintstate &S) {
    int16_t n = S.neqs;
    if (S.nstiff == 0) {
        for (int16_t i = 1; i <= n; ++i) S.y[i] = S.yc[i] + S.c0 * S.dy[i];
    } else {
        for (int16_t i = 1; i <= n; ++i) S.b[i] = (S.y[i] - S.yc[i]) / S.cs0 - S.dy[i];
        if (S.pareval == 1) {
            S.inveval = 0;
            S.lmax = 0;
            for (int16_t i = 1; i <= n; ++i) {
                double r = 0;
                const double *row = S.dfdy + (i - 1) * n;
                for (int16_t j = 1; j <= n; ++j) r += std::fabs(row[j]);
                S.lmax = std::max(S.lmax, r);
            }
        }
        // cs0 carries the direction's sign: the test is on its size
        if (std::fabs(S.cs0) * S.lmax < LINITBOUND) S.inveval = 2;
        if (S.inveval == 0) {
            std::copy(S.dfdy + 1, S.dfdy + n * n + 1, S.dinv + 1);
            for (int16_t i = 1; i <= n; ++i) S.dinv[(i - 1) * n + i] -= 1 / S.cs0;
            odedecomp(S.dinv, n, S.pivot);
            if (S.pivot[n] == 0) {
                // left at 0, so that the next corrector factors afresh
                S.maxe = 2;
                if (stepfixed(S) && ++S.singular >= MAXSINGULAR)
                    error("the Newton matrix of the ODE system stays singular at t = %lg", S.t);
                return false;
            }
            S.inveval = 1;
        }
        if (S.inveval == 1) odesolve(S.dinv, n, S.pivot, S.b);
        else linit(S.dfdy, n, S.cs0, S.b);
        for (int16_t i = 1; i <= n; ++i) S.y[i] += S.b[i];
    }
    S.maxe = 0;
    S.bade = 0;
    if (overflowed(S, S.y)) return true;
    for (int16_t i = 1; i <= n; ++i) {
        double tl = S.errfac * std::fabs(S.y[i]);
        if (!(tl > S.small)) tl = std::fabs(S.my1[i]);
        if (!(tl > S.small)) tl = S.small;
        S.tol[i] = tl;
        double e = std::fabs(S.y[i] - S.yp[i]) / (TRUNCDIV * tl);
        if (!(e < S.maxe)) {  // the last one on a tie; a value that is not a number wins
            S.maxe = e;
            S.bade = i;
        }
    }
    S.maxi = 0;
    S.badi = 0;
    return true;
}

// The corrector test on the derivative at the corrected values: the largest
// residual of the implicit formula relative to the tolerance.
void correctortest(odeintstate &S) {
    double k = S.nstiff ? S.cs0 : S.c0;
    S.maxi = 0;
    S.badi = 0;
    for (int16_t i = 1; i <= S.neqs; ++i) {
        double e = std::fabs(S.y[i] - k * S.dy[i] - S.yc[i]) / S.tol[i];
        if (e > S.maxi || (e != e && S.maxi == S.maxi)) {  // the first one on a tie
            S.maxi = e;
            S.badi = i;
        }
    }
}

// Whether x lies between a and b, ends included: by the signs of x - a and
// x - b, whose product underflows for differences below 1e-162.
bool between(double x, double a, double b) {
    const double u = x - a, v = x - b;
    return u == 0 || v == 0 || !samesign(u, v);
}

// The output point tnext inside the last step, by the cubic through the last
// four points (values and derivatives alike).
void interpolate(odeintstate &S) {
    double x = S.tnext;
    double t0 = S.tnew, t1 = S.told, t2 = t1 - S.h12, t3 = t2 - S.h23;
    double q0 = ((x - t1) / S.h01) * ((x - t2) / S.h02) * ((x - t3) / S.h03);
    double q1 = -((x - t0) / S.h01) * ((x - t2) / S.h12) * ((x - t3) / S.h13);
    double q2 = ((x - t0) / S.h02) * ((x - t1) / S.h12) * ((x - t3) / S.h23);
    double q3 = -((x - t0) / S.h03) * ((x - t1) / S.h13) * ((x - t2) / S.h23);
    for (int16_t i = 1; i <= S.neqs; ++i) {
        S.dy[i] = q0 * S.dy0[i] + q1 * S.dy1[i] + q2 * S.dy2[i] + q3 * S.dy3[i];
        S.y[i] = q0 * S.my0[i] + q1 * S.my1[i] + q2 * S.y2[i] + q3 * S.y3[i];
    }
    S.t = x;
}

void switchmode(odeintstate &S) {
    S.nstiff = int16_t(S.neqs - S.nstiff);
    S.pbound = S.psteps = 20;
    S.coefcount = 0;
}

// METHOD 0: the average step over a window of accepted steps decides the mode.
void stiffnesstest(odeintstate &S) {
    S.avestep += std::fabs(S.h01);
    if (++S.stepct < S.testspan) return;
    S.stepct = 0;
    S.avestep /= S.testspan;  // the next window's sum starts from this average
    S.testspan = int16_t(S.testspan + 2);
    if (S.oldavestep == 0) S.oldavestep = S.avestep;
    if (S.nstiff && S.avestep > S.ewantstep) {
        ++S.spec;
        if (S.spec == 5) S.spec = 1;
        else if (S.spec % 2 == 1) {
            S.testspan = 8;
            switchmode(S);
        }
        return;
    }
    bool stay = S.avestep >= S.ewantstep ||
                (S.avestep >= S.oldavestep && (S.nstiff || S.testspan <= 14 || S.avestep >= 9 * S.oldavestep));
    if (stay) S.oldavestep = (S.avestep + S.oldavestep) / 2;
    else switchmode(S);
}

// The step lengths and the history move back one point.
void rotate(odeintstate &S) {
    S.h34 = S.h23;
    S.h24 = S.h13;
    S.h14 = S.h03;
    S.h23 = S.h12;
    S.h12 = S.h01;
    S.h13 = S.h02;
    double *old = S.y3;
    S.y3 = S.y2;
    S.y2 = S.my1;
    S.my1 = S.my0;
    S.my0 = old;
    old = S.dy3;
    S.dy3 = S.dy2;
    S.dy2 = S.dy1;
    S.dy1 = S.dy0;
    S.dy0 = old;
}

// The next step size, the landing on tmand, and the new time t.
void nextsize(odeintstate &S) {
    S.dmand = S.tmand - S.told;
    double dir = S.dmand != 0 ? std::copysign(1.0, S.dmand) : std::copysign(1.0, S.h12);
    if ((S.stepdown == 0 && S.numsteps <= 3) || S.forcedrun == 4) {
        S.h01 = S.h12;
    } else {
        double at = std::fabs(S.told);
        S.hmin = S.hlowon ? S.hlow : (at < 1e-30 ? 1e-30 : 1e-12 * at);
        // never above the lowest step, nor below the time's spacing: far
        // from 0, 1e-12 |t| exceeds the whole span (1 at t = 1E12), and the
        // first steps jumped to it
        const double lowest = std::min(S.hmin, S.hlow), spacing = MINSTEPSPACINGS * timespacing(S.told);
        S.hmin = std::max(lowest, spacing);
        double e = std::max(S.maxe, S.maxi);
        double factor;
        if (e <= TINYERROR) factor = MAXFACTOR;
        else if (e == e) factor = std::clamp(std::sqrt(0.5 / e), MINFACTOR, MAXFACTOR);
        else factor = MINFACTOR;  // an error that is not a number
        const double meant = std::min(S.hmax, std::fabs(S.h01) * factor);
        S.h01 = dir * std::max(S.hmin, meant);
        if (factor > 0.9 && (factor < 1.2 || std::fabs(S.dmand / S.h12) < 3)) S.h01 = S.h12;
        else S.forced = int16_t(!(meant < S.hmin) ? 0 : lowest < spacing ? 2 : 1);
    }
    if (std::fabs(S.h01) > S.hlow) S.hlowon = 1;
    double adm = std::fabs(S.dmand);
    if (adm <= std::fabs(S.h01)) {
        S.h01 = S.dmand;
        S.t = S.tmand;
        S.forced = 0;
    } else if (adm / std::fabs(S.h01) < 2) {
        steptime(S, S.dmand / 2);
    } else {
        steptime(S, S.h01);
    }
    if (S.h01 != S.h12) S.coefcount = 0;
    S.h02 = S.h01 + S.h12;
    S.h03 = S.h02 + S.h23;
    S.h04 = S.h03 + S.h34;
    S.maxe = S.maxi = 0;
}

// Back to the last accepted point, for a Jacobian there or a restart.
void putback(odeintstate &S) {
    S.psteps = 0;
    S.coefcount = 0;
    S.t = S.told;
    copyvec(S.y, S.my1, S.neqs);
    copyvec(S.dy, S.dy1, S.neqs);
}

}  // namespace

void ode() {
    odeintstate &S = integ;
    int16_t n = S.neqs;
    if (S.ktrl == KRESTART) {
        S.kint = 0;
        S.hlowon = 0;
    }
    label at = KINT;
    for (;;) {
        switch (at) {
            case KINT:
                switch (S.kint) {
                    case 0:
                        S.pbound = 20;
                        S.testspan = 12;
                        S.spec = S.stepdown = S.stepct = S.coefcount = 0;
                        S.psteps = 0;
                        S.avestep = S.oldavestep = 0;
                        S.pareval = 0;
                        S.bade = S.badi = 0;
                        S.maxe = S.maxi = 0;
                        S.singular = 0;
                        S.tnew = S.told = S.t;
                        S.ktrl = KDERIV;
                        S.kint = 1;
                        return;
                    case 1:
                        if (S.nstiff && !S.pareval) {
                            S.pareval = 1;
                            S.ktrl = KJACOBIAN;
                            S.kint = 2;
                        } else {
                            S.ktrl = KACCEPTED;
                            S.kint = 3;
                        }
                        return;
                    case 2:
                        S.ktrl = KACCEPTED;
                        S.kint = 3;
                        return;
                    case 3: {
                        if (S.t == S.tnext) {
                            S.ktrl = S.t == S.tmand ? KMANDATORY : KOUTPUT;
                            return;
                        }
                        // start-up: a straight history behind the start
                        S.told = S.t;
                        double dm = S.tmand - S.t;
                        if (dm != 0 && std::fabs(dm) < std::fabs(S.h01)) {
                            S.h01 = dm;
                            S.forced = 0;
                        }
                        steptime(S, S.h01);
                        double h = S.h01;
                        S.h12 = S.h23 = S.h34 = h;
                        S.h02 = S.h13 = S.h24 = 2 * h;
                        S.h03 = S.h14 = 3 * h;
                        S.h04 = 4 * h;
                        for (int16_t i = 1; i <= n; ++i) {
                            S.my1[i] = S.y[i];
                            S.dy1[i] = S.dy2[i] = S.dy3[i] = S.dy[i];
                            S.y2[i] = S.my1[i] - h * S.dy[i];
                            S.y3[i] = S.y2[i] - h * S.dy[i];
                            S.my0[i] = S.y3[i] - h * S.dy[i];
                        }
                        at = NEWSTEP;
                        break;
                    }
                    case 4:
                        steptime(S, S.h01);
                        at = NEWSTEP;
                        break;
                    case 5:
                        copyvec(S.dy0, S.dy, n);
                        at = CORRECTOR;
                        break;
                    case 6:
                        at = CORRTEST;
                        break;
                    case 7:
                        at = ACCEPT;
                        break;
                    case 8:
                        copyvec(S.y, S.yp, n);
                        copyvec(S.dy, S.dy0, n);
                        steptime(S, S.h01);
                        at = CORRECTOR;
                        break;
                    case 9:
                        at = OUTPUT;
                        break;
                    case 10:
                        at = SCHEDULE;
                        break;
                    case 11:
                        at = ROTATE;
                        break;
                    default:
                        error("ode: bad state %hd", S.kint);
                }
                break;
            case NEWSTEP:
                newstep(S);
                if (overflowed(S, S.yp)) {
                    at = FAILURE;
                    break;
                }
                S.ktrl = KDERIV;
                S.kint = 5;
                return;
            case CORRECTOR:
                if (!corrector(S)) {
                    at = NEXTSIZE;
                    break;
                }
                if (S.maxe == HUGE_VAL) {  // an overflowed state is never accepted
                    at = FAILURE;
                    break;
                }
                if (S.numsteps < 5 || S.forcedrun == 4) {
                    // The start-up's steps are accepted untested, being
                    // meant far below the output's scale; a step that the
                    // smallest step or the spacing of the times made longer
                    // is tested, within STARTUPSLACK (from 1E16 steps of 2
                    // for V' = -V over 4 gave -0.27 for e^-4; from 1E300 the
                    // Gear formulas at the smallest step 1E288 gave 0 for
                    // Y' = Y)
                    if (S.forced && S.forcedrun != 4 && !(S.maxe <= STARTUPSLACK)) {
                        at = FAILURE;
                        break;
                    }
                    S.ktrl = KDERIV;
                    S.kint = 7;
                    return;
                }
                if (!(S.maxe <= 1)) {
                    at = FAILURE;
                    break;
                }
                S.ktrl = KDERIV;
                S.kint = 6;
                return;
            case CORRTEST:
                correctortest(S);
                at = S.maxi <= 1 ? ACCEPT : FAILURE;
                break;
            case ACCEPT:
                S.pareval = 0;
                S.stepdown = 0;
                S.singular = 0;
                ++S.psteps;
                ++S.numsteps;
                S.tnew = S.t;
                copyvec(S.my0, S.y, n);
                copyvec(S.dy0, S.dy, n);
                S.ktrl = KACCEPTED;
                S.kint = 9;
                return;
            case OUTPUT:
                if (S.tnext == S.tmand && S.tnew == S.tmand) {
                    copyvec(S.y, S.my0, n);
                    copyvec(S.dy, S.dy0, n);
                    S.t = S.told = S.tnew;
                    S.ktrl = KMANDATORY;
                    S.kint = 10;
                    return;
                }
                if (between(S.tnext, S.told, S.tnew)) {
                    interpolate(S);
                    S.ktrl = KOUTPUT;
                    return;
                }
                S.told = S.t = S.tnew;
                copyvec(S.y, S.my0, n);
                copyvec(S.dy, S.dy0, n);
                at = SCHEDULE;
                break;
            case SCHEDULE:
                if (S.method == 0 && S.forcedrun != 4) stiffnesstest(S);
                if (S.nstiff && S.jacsw != 2 && S.psteps >= S.pbound) {
                    S.pareval = 1;
                    S.ktrl = KJACOBIAN;
                    S.kint = 11;
                    S.psteps = 0;
                    S.pbound = std::min(2 * S.pbound, MAXPBOUND);
                    return;
                }
                at = ROTATE;
                break;
            case ROTATE:
                rotate(S);
                at = NEXTSIZE;
                break;
            case NEXTSIZE:
                nextsize(S);
                at = NEWSTEP;
                break;
            case FAILURE:
                S.pbound = std::max<int32_t>(1, S.pbound / 2);
                if (S.stepdown > 3 && S.method == 0 && S.nstiff == 0) {
                    S.nstiff = n;
                    S.pareval = 1;
                    S.ktrl = KJACOBIAN;
                    S.kint = 4;
                    putback(S);
                    return;
                }
                if (S.nstiff && !S.pareval && S.jacsw != 2 && S.stepdown > 0) {
                    S.pareval = 1;
                    S.ktrl = KJACOBIAN;
                    S.kint = 8;
                    putback(S);
                    return;
                }
                // the step made from hmin may exceed it by the rounding of
                // the time (which once repeated such a step without end)
                if (std::fabs(S.h01) > S.hmin + timespacing(S.told)) {
                    ++S.stepdown;
                    at = NEXTSIZE;
                    break;
                }
                if (S.stepdown <= 3) {
                    S.stepdown = 4;  // gives the mode switch and the fresh Jacobian their chance
                    break;
                }
                S.ktrl = S.maxe < S.maxi ? KCORRFAIL : KTRUNCFAIL;
                S.kint = 8;
                putback(S);
                return;
        }
    }
}

void odedecomp(double *a, int16_t n, int16_t *pivot) {
    auto A = [&](int i, int j) -> double & { return a[(i - 1) * n + j]; };
    pivot[n] = 1;
    for (int k = 1; k < n; ++k) {
        int m = k;
        for (int i = k + 1; i <= n; ++i)
            if (std::fabs(A(i, k)) > std::fabs(A(m, k))) m = i;
        pivot[k] = int16_t(m);
        if (m != k) {
            pivot[n] = int16_t(-pivot[n]);
            for (int j = k; j <= n; ++j) std::swap(A(k, j), A(m, j));
        }
        double p = A(k, k);
        if (p == 0) {
            pivot[n] = 0;
            return;
        }
        for (int i = k + 1; i <= n; ++i) {
            double mult = -A(i, k) / p;
            A(i, k) = mult;
            if (mult != 0)
                for (int j = k + 1; j <= n; ++j) A(i, j) += A(k, j) * mult;
        }
    }
    if (A(n, n) == 0) pivot[n] = 0;
}

void odesolve(const double *a, int16_t n, const int16_t *pivot, double *b) {
    auto A = [&](int i, int j) { return a[(i - 1) * n + j]; };
    for (int k = 1; k < n; ++k) {
        std::swap(b[pivot[k]], b[k]);
        double bk = b[k];
        if (bk != 0)
            for (int i = k + 1; i <= n; ++i) b[i] += A(i, k) * bk;
    }
    for (int k = n; k >= 1; --k) {
        b[k] /= A(k, k);
        double bk = b[k];
        if (bk != 0)
            for (int i = 1; i < k; ++i) b[i] -= A(i, k) * bk;
    }
}

void linit(const double *a, int16_t n, double c, double *b) {
    for (int l = 1; l <= n; ++l) b[l] = -c * b[l];
    for (int l = 1; l <= n; ++l) {
        const double *row = a + (l - 1) * n;
        double s = 0;
        for (int u = 1; u <= n; ++u) s += row[u] * b[u];
        b[l] += c * s;
    }
}

}  // namespace tavo
