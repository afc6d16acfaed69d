// The ODE integrator: the multistep step engine (Adams and Gear formulas of
// fixed order on unequal steps) and the driver that runs it over the output
// times, with their one state record, the request codes between them and the
// history that delay terms read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/memory.h"

namespace tavo {

// Request codes of the engine (ktrl), served by the driver.
constexpr int16_t KRESTART = 0;   // set by the driver: start afresh at t, y
constexpr int16_t KDERIV = 1;     // dy = f(t, y) needed
constexpr int16_t KJACOBIAN = 2;  // dfdy needed at (t, y, dy)
constexpr int16_t KACCEPTED = 3;  // a step was accepted (also once after the start)
constexpr int16_t KOUTPUT = 4;    // y, dy hold the solution at t = tnext
constexpr int16_t KMANDATORY = 5; // as KOUTPUT, and t is tmand
constexpr int16_t KTRUNCFAIL = 6; // failed at the minimum step, truncation error dominant
constexpr int16_t KCORRFAIL = 7;  // the same, corrector error dominant

// The evaluators of the system, set by the ODE preparation. Vectors are
// 1-based; J is neqs by neqs, row = equation, column = state, element (i, j)
// at (i - 1) neqs + j.
struct odecalls {
    void (*pf)(double t, double *y, double *dy);                            // derivatives
    void (*pjac)(double t, double *y, double *dy, double *J);               // Jacobian (JACSW 1)
    void (*paf)(double t, double *y, double *dy, int32_t row, int32_t ncols); // auxiliaries into yv
    bool (*ppoll)(int16_t *reportsw);  // the Q and R keys: true once Q has stopped the run
};

// The state of the integrator: the driver's inputs and outputs and what the
// driver and the engine share. Vectors (1-based) and matrices (row-major,
// 1-based) are the driver's work block, made at its set-up and released at
// its end or by odefreework.
struct odeintstate {
    // inputs of the driver (the system itself is in core/odestate.h)
    int16_t neqs;        // equations (copied from the system at the set-up)
    harray *tv;          // the output times, read in storage order; not owned
    int32_t npts;        // their number
    int16_t method;      // METHOD: 0 Adams switching to Gear, 1 Adams, 2 Gear-Shrager, 3 Gear-Tu
    int16_t jacsw;       // JACSW: 1 symbolic Jacobian, 2 no scheduled Jacobians, else differences
    int16_t mandsw;      // MANDSW: every output time is hit exactly
    int16_t disastersw;  // DISASTERSW: the failure policy
    int16_t reportsw;    // ODERPT: progress reports (R toggles 2 and 0)
    double errfac;       // ERRFAC, the relative error tolerance; raised by failures
    double usererrfac;   // ERRFAC as the user set it; errfac goes back to it
    odecalls calls;
    // outputs
    harray *yv;          // npts rows of 2 neqs + naux + 1 columns; made when null
    int32_t yvcount;     // one more than the rows stored (0 before the first call of pf)
    double *yinit;       // [1..neqs] the starting values
    double odedir;       // +1 or -1, the direction of integration
    double tnow;         // the time at which the evaluators are evaluating
    int32_t numsteps;    // accepted steps
    int32_t nfev, njev;  // derivative and Jacobian evaluations
    // shared by the driver and the engine
    double t, tnext, tmand, tnew, told, h01, hmin, hmax, hlow, wantstep, ewantstep, small;
    double maxe, maxi;     // largest scaled truncation and corrector errors
    int16_t bade, badi;    // their equations
    int16_t forcedrun;     // the failure policy in force (4: constant steps)
    int16_t nstiff;        // 0 the Adams mode, neqs the Gear mode
    int16_t ktrl;          // the request code
    int16_t pareval;       // 1 while the Jacobian is fresh
    int16_t singular;      // consecutive singular Newton matrices at an unchanged step
    int16_t forced;        // the step in hand is longer than meant: 0 no, 1 raised to hmin, 2 to the spacing of the times
    double *y, *dy, *my0, *my1, *y2, *y3, *dy0, *dy1, *dy2, *dy3, *yp, *yc, *tol, *b;
    double *dfdy, *dinv;   // the Jacobian and the Newton matrix
    int16_t *pivot;
    double *work;          // the block that holds all of the above
    // the engine's own state between calls
    int16_t kint, coefcount, stepdown, stepct, testspan, spec, inveval, hlowon;
    int32_t psteps, pbound;
    double avestep, oldavestep, lmax, dmand;
    double h12, h23, h34, h02, h03, h04, h13, h14, h24;
    double p1, p2, p3, c0, c1, c2, c3, r0, r1, r2, r3, cs0, cs1, cs2, cs3;
};
static_assert(std::is_trivially_copyable_v<odeintstate>);

extern odeintstate integ;  // set up by odedriver and the ODE preparation; read by the delay terms

// The step engine: one transition of its state machine; sets integ.ktrl to
// the next request and returns. A call with ktrl KRESTART starts afresh at
// integ.t and integ.y. A Newton matrix that stays singular while the step
// cannot change is the error "the Newton matrix of the ODE system stays
// singular at t = %lg".
void ode();

// LU decomposition in place of the n-by-n matrix a (row-major, 1-based) with
// row interchanges: pivot[k] is the row exchanged with row k at stage k,
// pivot[n] +1 or -1 (the permutation's sign), 0 when a is singular.
void odedecomp(double *a, int16_t n, int16_t *pivot);
// Solves a x = b with the factors of odedecomp, b overwritten by x.
void odesolve(const double *a, int16_t n, const int16_t *pivot, double *b);
// b = an approximation of -c (I - cA)^-1 b for small cA: b = -c b, then
// b[l] += c sum_u a[l][u] b[u] row by row, in place.
void linit(const double *a, int16_t n, double c, double *b);

// Far from time 0 the doubles' spacing at t limits the steps: no step is
// made shorter than this many spacings of the time it starts from, so that
// the time always moves (the step actually made, a whole number of
// spacings, is the one the formulas use). Of 1, 2 and 4, one spacing gave
// U' = -U from 1E14 its e^-5 closest, and no raised tolerance.
constexpr double MINSTEPSPACINGS = 1;
// The spacing of the doubles at t (the distance from |t| to the next double).
double timespacing(double t);

// Integrates the deduced system from tinit through the output times tv,
// filling the rows of yv (made when null). Returns when every row is stored,
// or when the failure policy or the Q key ends the run; always releases its
// work block and puts errfac back. Errors of the evaluators abandon the
// statement; odefreework then releases what the run held.
void odedriver();
// Releases the driver's work block and history and puts errfac back; safe
// in any state.
void odefreework();

// The history of the run for delay terms: the accepted steps (with the
// start) of the run in its current direction, kept while the system has
// delay terms. odehistory gives the value (deriv 0) or the derivative
// (deriv 1) of state k at time s, by the cubic Hermite interpolant between
// the accepted steps around s; s must lie within the history.
double odehistory(double s, int16_t k, int deriv);
// Number of accepted steps in the history.
size_t odehistorycount();
// True when the history holds s (from its first to its last step).
bool odehistoryspan(double s);
// The value (deriv 0) or derivative (deriv 1) of state k at the history's
// last step, whose time goes to *tl; the history must not be empty.
double odehistorylast(int16_t k, int deriv, double *tl);

}  // namespace tavo
