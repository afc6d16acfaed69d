// The ODE integrator driver: runs the step engine from the starting point
// through the output times, serves its requests (derivatives, Jacobians by
// the evaluators or by differences, output rows), chooses the direction and
// the first and limiting step sizes, applies the failure policy of
// DISASTERSW, prints the progress reports of ODERPT, and keeps the history of
// accepted steps that delay terms read.
//
// Method: the driver of a variable-step multistep integrator with automatic
// choice between non-stiff and stiff formulas, as in C. W. Gear, Numerical
// Initial Value Problems in Ordinary Differential Equations (Prentice-Hall,
// 1971), ch. 11, and his Algorithm 407, DIFSUB (Comm. ACM 14, 1971, 185):
// the engine (odestep.cpp) asks for derivatives and Jacobians and reports
// accepted steps and output points; the driver answers. The first step is
// the smaller of 5e-4 |t| (at least 1e-12) and 0.01 ERRFAC times the wanted
// step (the output span over max(points, 80)), the largest step 1/40 of the
// span; output times that turn back are run as legs, each with the wanted
// and largest steps of its own span and points (planleg). Jacobians by differences take forward differences with increments
// 0.005 |y_k| (5e-10 for |y_k| < 1e-8). The history for delay terms is the
// cubic Hermite interpolant through the accepted steps' values and
// derivatives, as for delay equations in E. Hairer, S. P. Norsett and
// G. Wanner, Solving Ordinary Differential Equations I (2nd ed. 1993), ch. II.
// Guaranteed for every state at every accepted step after the first five
// (the start-up accepts those untested) and outside the constant steps of
// the failure policy: the truncation error estimated from the corrector-
// predictor difference and the residual of the corrector are each within
// ERRFAC (as the failure policy may have raised it) times |y|, or where that
// is below the machine epsilon, |y| at the last step, then the machine
// epsilon; there is no bound on the global error. Measured at ERRFAC 1e-6
// (tests/models/odeint_test.cpp and integrate_test.cpp, against exact or
// reference solutions): worst relative errors 6.5e-7 (exponential decay,
// Adams) to 7.4e-5 (a stiff linear system), 2.8e-4 on Robertson's and
// 2.6e-4 on the HIRES problem, 2.2e-3 on an oscillator over ten periods
// under the Gear formulas; on the non-stiff DETEST problems 1.8e-3 at most
// under METHOD 1 and 0.20 under METHOD 0, whose switching takes the Gear
// formulas there (IntegrateAccuracy.DetestProblems; odestep.cpp's head).
// Errors: a failure at the minimum step follows DISASTERSW (raise ERRFAC and
// skip ahead, constant steps, or end the run with "terminating deq
// solution"); where the spacing of the times made that step (far from time
// 0) the report says so, and where the policy would go past the step it is
// the error "the ODE step needed near t = %lg is below the spacing of the
// times there; start the time nearer to 0" (V' = -V from 1E16 and 1E17:
// tests/e2e/odes/spacing.do). A state beyond the doubles ends the run with
// "the solution overflows the range of numbers" whatever the policy. Errors
// of the evaluators abandon the statement, and odefreework releases what
// the run held.
#include "models/odeint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "core/hooks.h"
#include "core/memory.h"
#include "core/nodes.h"
#include "core/odestate.h"
#include "core/output.h"
#include "core/symtab.h"

namespace tavo {

// Relative increment of a state for a Jacobian column by differences, and the
// increment of a state near 0.
constexpr double JACDELTA = 0.005, JACDELTAZERO = 5e-10;
// One tenfold raise of errfac is undone over five accepted steps.
constexpr double RELAX = 1.584893;
// Failures of policies 0 and 1 end when errfac passes this.
constexpr double ERRFACLIMIT = 1.2;
// From this errfac on a failure skips ahead instead of retrying.
constexpr double SKIPERRFAC = 0.1;
// The failure of policies 2 and 3 that ends the run.
constexpr int32_t MAXFAILURES = 6;

namespace {

// The accepted steps of the run, for delay terms: times, and per step the
// states then their derivatives. Kept only when the system has delay terms.
std::vector<double> histt, histv;

double &tvat(int32_t k) { return hslots(integ.tv)[k]; }

// The vectors of length neqs in the work block, in their order there.
std::array<double **, 14> workvectors(odeintstate &S) {
    return {&S.y, &S.dy, &S.my0, &S.my1, &S.y2, &S.y3, &S.dy0, &S.dy1, &S.dy2, &S.dy3, &S.yp, &S.yc, &S.tol, &S.b};
}

// Allocates the work block: the vectors of length neqs and the two matrices.
void allocwork(odeintstate &S) {
    int64_t n = S.neqs, v = n + 1, m = n * n + 1;
    auto vectors = workvectors(S);
    S.work = allocd(int64_t(vectors.size()) * v + 2 * m);
    double *p = S.work;
    for (double **q : vectors) {
        *q = p;
        p += v;
    }
    S.dfdy = p;
    S.dinv = p + m;
    S.pivot = alloci(n);
    S.yinit = allocd(n);
}

void recordhistory(const odeintstate &S) {
    histt.push_back(S.t);
    for (int16_t k = 1; k <= S.neqs; ++k) histv.push_back(S.y[k]);
    for (int16_t k = 1; k <= S.neqs; ++k) histv.push_back(S.dy[k]);
}

void cleartohere(const odeintstate &S) {
    histt.clear();
    histv.clear();
    if (delayterms) recordhistory(S);
}

// Jacobian by forward differences, column by column.
void differencejacobian(odeintstate &S) {
    int16_t n = S.neqs;
    std::vector<double> keep(S.dy, S.dy + n + 1), col(size_t(n) + 1);
    for (int16_t k = 1; k <= n; ++k) {
        double yk = S.y[k];
        double inc = std::fabs(yk) < 1e-8 ? JACDELTAZERO : JACDELTA * std::fabs(yk);
        S.y[k] = yk + inc;
        ++S.nfev;
        S.calls.pf(S.t, S.y, col.data());
        for (int16_t i = 1; i <= n; ++i) S.dfdy[(i - 1) * n + k] = (col[size_t(i)] - keep[size_t(i)]) / inc;
        S.y[k] = yk;
    }
    std::copy(keep.begin(), keep.end(), S.dy);
}

// The report of an accepted step: time, step and mode; with ODERPT 2 each
// state and its derivative too.
void dorept(const odeintstate &S) {
    ourprint("t: %lg step #: %ld step: %lg ", S.t, long(S.numsteps), S.h01);
    ourprint(S.nstiff == 0 ? "adams\n" : S.method == 3 ? "gear-tu\n" : "gear-shrager\n");
    if (S.reportsw > 1)
        for (int16_t k = 1; k <= S.neqs; ++k) ourprint("y, dy [%hd]: %lg, %lg\n", k, S.y[k], S.dy[k]);
}

// The driver's own state of one run.
struct runstate {
    bool mandatory = false;  // MANDSW: every output time is hit exactly
    int32_t legend = 0;      // the last row of the leg in hand (set by planleg)
    double constfactor = 0.25;  // hmin of constant steps per wantstep (planleg)
    bool summary = false;    // print the summary at the end
    int32_t failures = 0;
    int32_t ncols = 0;
    int32_t skips = 0;        // skips ahead since the last accepted step
    int32_t accepted = 0;     // numsteps at the last skip
};

// Plans the leg of the run that starts at t with row from: the output times
// from there on while they keep to the direction odedir (equal times stay in
// it), ending at row r.legend, which is a step's end (tmand; with MANDSW
// every output time is). The wanted, lowest and largest steps come from the
// leg's own span and number of output times, as a run over them alone would
// have them: a leg does not depend on the times after it (the output times
// 0, 2, 1 once gave Y(2) 1.1e-5 off where 0, 2 gave it right, their span of 3
// against 2 having sent the forward leg into the stiff method).
void planleg(odeintstate &S, runstate &r, int32_t from) {
    double span = 0, at = S.t;
    int32_t k = from;
    for (; k <= S.npts; ++k) {
        double step = tvat(k) - at;
        if (step * S.odedir < 0) break;
        span += std::fabs(step);
        at = tvat(k);
    }
    r.legend = k - 1;
    S.tmand = r.mandatory ? S.tnext : tvat(r.legend);
    S.wantstep = span / std::max<int32_t>(r.legend - from + 1, 80);
    if (S.wantstep == 0) S.wantstep = 0.1;
    S.ewantstep = 0.98 * S.wantstep;
    S.hlow = 0.01 * S.wantstep * S.usererrfac + S.small;
    if (S.forcedrun == 4) {
        S.hmin = r.constfactor * S.wantstep;
        S.hlow = S.hmin;
    } else {
        S.hmin = 1e-35;
    }
    S.hmax = span / 40;
    if (S.hmax == 0) S.hmax = 1;
}

// Stores the rows of the output times equal to t; true when the last row is
// stored. At the end of a leg restarts the engine in the other direction.
bool storerows(odeintstate &S, runstate &r) {
    do {
        int32_t row = S.yvcount;
        hel(S.yv, row, 1) = S.t;
        for (int16_t k = 1; k <= S.neqs; ++k) {
            hel(S.yv, row, 2 * k) = S.y[k];
            hel(S.yv, row, 2 * k + 1) = S.dy[k];
        }
        if (naux > 0) {
            S.tnow = S.t;
            S.calls.paf(S.t, S.y, S.dy, row, r.ncols);
        }
        if (S.reportsw == 2) ourprint("storing for t = %lg\n", S.t);
        if (++S.yvcount > S.npts) return true;
        S.tnext = tvat(S.yvcount);
    } while (S.tnext == S.t);
    if (S.yvcount > r.legend) {
        S.odedir = -S.odedir;
        planleg(S, r, S.yvcount);
        S.h01 = 0.5 * S.hlow * S.odedir;
        S.forced = 0;
        ourprint("switching directions during integration\n");
        S.ktrl = KRESTART;
        cleartohere(S);
    } else if (r.mandatory) {
        S.tmand = S.tnext;
    }
    return false;
}

// After a failure: the engine has put back the last accepted point; the run
// moves on towards the next output time and restarts there.
void skipahead(odeintstate &S, runstate &r) {
    // Skips that follow one another without an accepted step grow tenfold
    // each: at a singularity the failed step is tiny (1e-12 |t|), and fixed
    // skips of ten of them would take without end to reach the next output.
    r.skips = S.numsteps == r.accepted ? r.skips + 1 : 1;
    r.accepted = S.numsteps;
    double gap = S.tnext - S.t;
    if (std::fabs(gap) <= std::fabs(S.h01)) {
        S.t = S.tnext;
    } else {
        double move = 10 * std::fabs(S.h01) * std::pow(10.0, std::min(r.skips - 1, 300));
        S.t = move >= std::fabs(gap) ? S.tnext : S.t + std::copysign(move, gap);
    }
    if (r.mandatory) S.tmand = S.tnext;
    S.ktrl = KRESTART;
}

void constantsteps(odeintstate &S, runstate &r) {
    ourprint("accuracy lost due to jump (lipshitz violation)\n");
    ourprint("solution forced with constant stepsize\n");
    S.forcedrun = 4;
    r.constfactor = 0.2;
    S.hmin = r.constfactor * S.wantstep;
    S.h01 = S.odedir * S.hmin;
    S.small *= 1000;
    S.hlow = S.hmin;
    S.errfac = 0.1;
    S.nstiff = 0;
    skipahead(S, r);
}

void failurereport(const odeintstate &S, int16_t code) {
    ourprint("\nt = %lg, errfac = %lg, ", S.t, S.errfac);
    if (code == KTRUNCFAIL) ourprint("eqn # %hd, truncation error = %lg\n", S.bade, S.maxe);
    else ourprint("eqn # %hd, corrector error = %lg\n", S.badi, S.maxi);
    if (S.forced == 2)
        ourprint("the step cannot be shorter than %lg, the spacing of the times there\n", std::fabs(S.h01));
}

// The end of a run whose state has left the doubles: reported as such
// whatever the policy (neither a raised tolerance nor a skip can mend it);
// the rows not reached stay as they were.
void overflowreport(const odeintstate &S) {
    ourprint("\nt = %lg, eqn # %hd: the solution overflows the range of numbers\n", S.t, S.bade);
    ourprint("terminating deq solution\n");
}

// A step that the spacing of the times forced and that fails even at the
// largest tolerance a retry takes: no policy mends it (a skip ahead would
// leave stale values, constant steps are no shorter), so the run is refused.
[[noreturn]] void spacingrefusal(const odeintstate &S) {
    error("the ODE step needed near t = %lg is below the spacing of the times there; start the time nearer to 0", S.t);
}

// The failure policy of DISASTERSW for a step that failed at the minimum
// step size; true when the run ends. A retry leaves ktrl as it is, so that
// the engine redoes the corrector with the larger tolerance. A step longer
// than meant because of the spacing of the times (S.forced) is retried as
// the policy says while ERRFAC stays below SKIPERRFAC, then refused; an
// overflowed state ends the run.
bool failure(odeintstate &S, runstate &r, int16_t code) {
    if (!(S.maxe < HUGE_VAL)) {
        overflowreport(S);
        return true;
    }
    int16_t policy = S.forcedrun;
    if (policy < 0) {
        S.errfac *= 10;
        if (S.errfac < SKIPERRFAC) return false;
        if (S.forced == 2) spacingrefusal(S);
        if (policy < -1 || S.errfac <= ERRFACLIMIT) {
            skipahead(S, r);
            return false;
        }
        // policy -1 above the limit: policy 0 for the rest of the run
        S.forcedrun = policy = 0;
    }
    if (S.forced == 2 && (policy >= 4 || S.errfac * 10 >= SKIPERRFAC)) spacingrefusal(S);
    if (policy == 4 || policy == 5) {
        skipahead(S, r);
        return false;
    }
    failurereport(S, code);
    if (policy >= 6) {
        skipahead(S, r);
        return false;
    }
    S.errfac *= 10;
    ++r.failures;
    bool stop = false, constant = false;
    if (policy == 0) stop = S.errfac > ERRFACLIMIT;
    else if (policy == 1) constant = S.errfac > ERRFACLIMIT;
    else if (policy == 2) stop = r.failures >= MAXFAILURES;
    else constant = r.failures >= MAXFAILURES;
    if (stop) {
        ourprint("terminating deq solution\n");
        return true;
    }
    if (constant) {
        constantsteps(S, r);
        return false;
    }
    ourprint("tolerance will be increased in order to proceed ");
    ourprint("with the deq solution. \n");
    if (S.errfac < SKIPERRFAC) return false;
    ourprint("solution of deq system forced past a possible ");
    ourprint("singularity near %lg.\n", S.t);
    ourprint("accuracy may be lost\n");
    for (int16_t k = 1; k <= S.neqs; ++k) ourprint(" dy[%hd]: %lg\n", k, S.dy[k]);
    skipahead(S, r);
    return false;
}

// Gaps between output times below this are crossed by one Euler step.
constexpr double TINYGAP = 1e-30;

// The first step from t, at most d (the distance to the next output time)
// when that is not 0.
void firststep(odeintstate &S, double d) {
    double h;
    S.forced = 0;
    if (S.forcedrun == 4) {
        h = S.hmin;
    } else {
        h = std::max(0.0005 * std::fabs(S.t), 1e-12);
        h = std::min(h, S.hlow);
        // a step the time's spacing can make (hlow lies below it far from 0)
        const double spacing = MINSTEPSPACINGS * timespacing(S.t);
        if (h < spacing) {
            h = spacing;
            S.forced = 2;
        }
    }
    if (d > 0 && d < h) {
        h = d;
        S.forced = 0;
    }
    S.h01 = S.odedir * h;
}

// The set-up of a run: starting values, direction, mandatory stops, the
// wanted, lowest, smallest and largest steps and the first step.
void setup(odeintstate &S, runstate &r) {
    S.neqs = neqs;
    allocwork(S);
    int16_t n = S.neqs;
    r.ncols = 2 * n + naux + 1;
    if (!S.yv) S.yv = allocharray(S.npts, r.ncols);
    for (int16_t k = 1; k <= n; ++k) {
        int16_t g = ysymix[k];
        int16_t head = int16_t(-symtab[g].link);
        S.yinit[k] = treevalhook(trinodes[head].right);
        symtab[g].val.rval = S.yinit[k];
    }
    S.t = S.tnow = tinit;
    S.yvcount = 0;
    S.numsteps = S.nfev = S.njev = 0;
    histt.clear();
    histv.clear();
    ++S.nfev;
    S.calls.pf(S.t, S.yinit, S.dy);
    std::copy(S.yinit + 1, S.yinit + n + 1, S.y + 1);
    S.nstiff = S.method == 2 || S.method == 3 ? n : 0;
    S.yvcount = 1;
    S.tnext = tvat(1);
    S.usererrfac = S.errfac;
    S.small = std::numeric_limits<double>::epsilon();
    S.forcedrun = S.disastersw;
    r.summary = S.reportsw != 0;
    // the direction from the first output time that differs from the start
    int32_t first = 1;
    while (first <= S.npts && tvat(first) == S.t) ++first;
    S.odedir = first > S.npts || tvat(first) > S.t ? 1 : -1;
    double d = first <= S.npts ? std::fabs(tvat(first) - S.t) : 0;
    r.mandatory = S.mandsw != 0;
    planleg(S, r, 1);
    firststep(S, d);
}

}  // namespace

void odedriver() {
    odeintstate &S = integ;
    if (S.npts <= 0) {  // no output times: an empty table, and nothing to integrate
        if (!S.yv) S.yv = allocharray(0, 2 * neqs + naux + 1);
        return;
    }
    runstate r;
    setup(S, r);
    S.ktrl = KRESTART;
    bool done = false;
    while (!done) {
        if (S.ktrl == KRESTART || S.ktrl == KOUTPUT || S.ktrl == KMANDATORY) {
            // An output time closer than the engine can step, which its
            // step-size formulas would turn into 0/0: one Euler step there,
            // exact to rounding over so short an interval.
            double gap = S.tnext - S.t;
            if (gap != 0 && std::fabs(gap) < TINYGAP) {
                for (int16_t k = 1; k <= S.neqs; ++k) S.y[k] += gap * S.dy[k];
                S.t = S.tnow = S.tnext;
                ++S.nfev;
                S.calls.pf(S.t, S.y, S.dy);
                done = storerows(S, r);
                firststep(S, std::fabs(S.tnext - S.t));
                S.ktrl = KRESTART;
                continue;
            }
        }
        ode();
        switch (S.ktrl) {
            case KDERIV:
                ++S.nfev;
                S.tnow = S.t;
                S.calls.pf(S.t, S.y, S.dy);
                break;
            case KJACOBIAN:
                ++S.njev;
                if (S.reportsw > 0 && S.reportsw < 3) ourprint("t:%lg jacobian evaluation:%ld\n", S.t, long(S.njev));
                S.tnow = S.t;
                if (S.jacsw == 1) S.calls.pjac(S.t, S.y, S.dy, S.dfdy);
                else differencejacobian(S);
                break;
            case KACCEPTED:
                if (S.errfac > S.usererrfac) S.errfac = std::max(S.usererrfac, S.errfac / RELAX);
                if (delayterms) recordhistory(S);
                if (S.calls.ppoll(&S.reportsw)) {
                    ourprint("INTEGRATE INTERRUPTED BY Q\n");
                    r.summary = true;
                    done = true;
                    break;
                }
                if (S.reportsw > 0) r.summary = true;
                if (S.reportsw > 0 && S.reportsw < 3) dorept(S);
                break;
            case KOUTPUT:
            case KMANDATORY:
                done = storerows(S, r);
                break;
            case KTRUNCFAIL:
            case KCORRFAIL:
                done = failure(S, r, S.ktrl);
                break;
            default:
                done = true;
        }
    }
    if (r.summary) {
        ourprint("t = %lg, # steps = %ld\n", S.t, long(S.numsteps));
        ourprint(" # system derivative evaluations = %ld, ", long(S.nfev));
        ourprint("# jacobian evaluations = %ld\n", long(S.njev));
    }
    odefreework();
}

void odefreework() {
    odeintstate &S = integ;
    if (S.work) S.errfac = S.usererrfac;
    xfree(S.work);
    xfree(S.pivot);
    xfree(S.yinit);
    S.work = nullptr;
    S.pivot = nullptr;
    S.yinit = nullptr;
    for (double **q : workvectors(S)) *q = nullptr;
    S.dfdy = S.dinv = nullptr;
    std::vector<double>().swap(histt);
    std::vector<double>().swap(histv);
}

size_t odehistorycount() { return histt.size(); }

bool odehistoryspan(double s) {
    if (histt.empty()) return false;
    double lo = histt.front(), hi = histt.back();
    return (s - lo) * integ.odedir >= 0 && (hi - s) * integ.odedir >= 0;
}

double odehistorylast(int16_t k, int deriv, double *tl) {
    size_t n = size_t(integ.neqs), last = histt.size() - 1;
    *tl = histt[last];
    return histv[last * 2 * n + (deriv ? n : 0) + size_t(k) - 1];
}

double odehistory(double s, int16_t k, int deriv) {
    // the step [i, i + 1] that holds s, by bisection in the direction of the run
    double dir = integ.odedir;
    size_t lo = 0, hi = histt.size() - 1;
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        if ((s - histt[mid]) * dir >= 0) lo = mid;
        else hi = mid;
    }
    size_t n = size_t(integ.neqs);
    const double *a = &histv[lo * 2 * n], *b = &histv[hi * 2 * n];
    double ya = a[k - 1], da = a[n + size_t(k) - 1], yb = b[k - 1], db = b[n + size_t(k) - 1];
    double h = histt[hi] - histt[lo];
    if (h == 0) return deriv ? da : ya;
    // the cubic Hermite through both ends' values and derivatives
    double x = (s - histt[lo]) / h, x2 = x * x, x3 = x2 * x;
    if (deriv)
        return (6 * x2 - 6 * x) / h * ya + (3 * x2 - 4 * x + 1) * da + (6 * x - 6 * x2) / h * yb + (3 * x2 - 2 * x) * db;
    return (2 * x3 - 3 * x2 + 1) * ya + (x3 - 2 * x2 + x) * h * da + (3 * x2 - 2 * x3) * yb + (x3 - x2) * h * db;
}

}  // namespace tavo
