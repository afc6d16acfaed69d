// The work state of one quasi-Newton run, shared by the engine (qnewton.cpp)
// and its active-set constraints (activeset.cpp); nothing else includes it.
#pragma once
#include <cstdint>
#include <vector>

#include "models/minimize.h"

namespace tavo {

// A square or rectangular work matrix, 1-based, row-major.
struct workmat {
    std::vector<double> v;
    int cols = 0;
    void resize(int r, int c) {
        cols = c;
        v.assign(size_t(r) * size_t(c) + 1, 0.0);
    }
    double &operator()(int i, int j) { return v[size_t(i - 1) * size_t(cols) + size_t(j)]; }
    double operator()(int i, int j) const { return v[size_t(i - 1) * size_t(cols) + size_t(j)]; }
};

struct qnwork {
    mininput &p;     // the run's inputs (minp)
    minobjective gfd;  // the objective
    int n = 0, im = 0;

    std::vector<double> SMin, ox, tx, lg, rs;  // [0..max(n, im)]
    std::vector<double> rg, sv, bestx;         // [0..n]
    double bestf = 0;
    std::vector<double> x0, g0, xb, hd;        // [0..n]
    workmat hMAC, lft, lh, Q, R;               // n-by-n (R im-by-n)
    std::vector<double> sng, ong;              // conjugate gradients

    // Active set.
    std::vector<int16_t> pl, e1;  // [0..im] forward links, predecessors
    std::vector<double> a1, b1;   // diagonal of the triangle; shifted right sides
    int m = 0, n1 = 0;
    int cMAC = 0, ec = 0, tc = 0, rt = 0, ix = 0;
    double gama = 0, bb = 0, kapa = -0.001;
    bool gamahere = false;    // testx measured gama again from the trial point in hand
    double delta = 1e-6;

    int16_t iter = 0, bfgs = 0, islow = 0, ecode = 0;
    int32_t feval = 0, geval = 0;

    // The iteration's own state, set and read by the phases of qnewton.cpp.
    int si = -2;              // scale index: 2 or 1 a conditioned diagonal, -1 the full inverse under
                              // the Taylor test, -2 the full inverse
    bool spreadtaylor = false;  // the full inverse is under the Taylor test for the spread of its diagonal
    bool redirect = false;    // step 5 conditions within the iteration: its direction is taken again
    double fb = 0;            // value at the backtrack point xb
    int btiter = 1;           // iteration of the backtrack point
    double cb = 0;            // cosine recorded with it
    int sdstate = 0;          // steepest-descent state 0, 1, 3 within an iteration
    bool recovering = false;  // the iteration has backtracked or taken a steepest-descent state
    bool stallhess = false;   // a failed search took a new Hessian since the last accepted step
    bool fullinverse = false; // from then on step 5 keeps the full inverse (no conditioned diagonal)
    int sincehess = 0;        // iterations since the last Hessian
    double lmean = 0;         // running length of the direction
    double c = 0;             // cosine of the reduced gradient and the direction
    double d = 0;             // slope along SMin
    double a = 0;             // the line search's step,
    double f1 = 0, d1 = 0;    // its base value and slope,
    double a2 = 0, f2 = 0;    // its previous trial (while twopt),
    double aa = 0, fa = 0;    // and its last rejected trial
    bool twopt = false;
    int trials = 0;           // trial points of the line search
    bool tayloreval = false;  // the Taylor test has evaluated the trial point
    double value = 0;         // value at the point in hand (engine sign)
    uint64_t uniformstate = 0;  // the run's own uniform numbers, seeded by minimize
    // The objective's scale (with scaleobj): the engine's values and
    // gradients are the objective's times 2^-fexp; chosen at the first
    // evaluation.
    int fexp = 0;
    bool fexpset = false;
    // The arguments' scales (with scaleobj, no constraints): the engine's
    // argument i is the objective's divided by 2^xexp[i]; empty: the same.
    std::vector<int> xexp;
    std::vector<double> xuser;  // [0..n] the point in the objective's units

    // The noisy-objective mode (noisy.cpp).
    double sigma = 0.05;      // half-width of the designs
    double noise = 0;         // relative noise of a value
    double ffr = 0, ffh = 0;  // the gradient's F ratio and the quantile that ends the run
    int ssize = 1;            // raw evaluations averaged per value

    explicit qnwork(mininput &in, minobjective f) : p(in), gfd(f) {}

    double *x() { return p.x; }
    double *g() { return p.ng; }
    double arow(int i, int j) const { return hel(p.a, i, j); }
    // a_i . v over 1..n.
    double adot(int i, const double *v) const {
        double s = 0;
        for (int j = 1; j <= n; ++j) s += arow(i, j) * v[j];
        return s;
    }
    // Column k of Q dotted with v over 1..n.
    double qdot(int k, const double *v) const {
        double s = 0;
        for (int j = 1; j <= n; ++j) s += Q(j, k) * v[j];
        return s;
    }
};

// The run in progress (the innermost one when runs nest).
extern qnwork *qn;

// One objective evaluation as the engine sees it: counts, sign, best point,
// scale factors.
void funccomp(double *x, double *g, int mode);

// The next uniform number in [0, 1) of the run: the caller's generator, or
// the run's own.
double rununiform(qnwork &w);

// The noisy-objective mode (noisy.cpp): the start of a run (the thresholds),
// one value as a mean of ssize evaluations, the gradient by a linear response
// surface (it also ends the run's flat regions by conjugate gradients), and
// the Hessian into hMAC by a quadratic one.
void noisystart(qnwork &w);
double noisyvalue(qnwork &w, const double *x, double *g);
void linearfit(qnwork &w, double *x, double *g);
void quadrafit(qnwork &w, double *x);

// Active-set routines (activeset.cpp); results as their comments there say.
void reducegrd();
void srchdir();
int limit(int s);
double getdist();
// True when x reaches the shifted boundary of constraint i: its slack
// a_i . x - b1_i is within 1e-8 of the row's size (the sum of |a_ij x_j|
// and |b1_i|), or it lies beyond it.
bool reaches(int i);
int addcons();
int qrfac1();
int delcons();
double lagrange();
void adjustx();
void adjustb();
int testx(int flag);
int feasiblep();
// The list of active constraints (pl, e1): g >= 0 appends constraint i at
// the end of the list; g < 0 takes it out of the list (when it is in it) and
// marks it with g in both vectors (-1 inactive, -2 excluded).
void uclls(int g, int i);

}  // namespace tavo
