// Power and sample size of two-arm survival trials by a Markov chain over
// the states lost, failed, on experimental and on control treatment.
//
// Method: E. Lakatos, Sample sizes based on the log-rank statistic in complex
// clinical trials, Biometrics 44 (1988) 229-241: each period is cut into
// steps with the step probabilities 1 - (1 - x)^(1/S); both arms are moved
// through the steps; staggered entry censors the followed mass at the end of
// the trial; a treatment lag lets the hazard move from the control to the
// experimental one over L steps (log hazard linear in the steps). The power
// and size come from the binomial formula on the failed shares at the end,
// or from the log-rank formula on the per-step failures and numbers at risk.
// The transition matrix has at most four moves out of each state, so a step
// costs O(K) instead of the O(K^2) of a dense product. Checked against the
// closed forms of Fleiss (the two-proportion size), Schoenfeld (the log-rank
// size under proportional hazards) and against a simulation of the same
// trials (tests/stats/survival).
#include "stats/survival/lakatos.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/mathfns.h"
#include "core/output.h"
#include "linalg/workpoll.h"
#include "stats/distrib/normal.h"

namespace tavo {

namespace {

// Most state-steps (states times steps) of one chain; a lag that needs more
// is refused.
constexpr double LAKWORK = 2e8;

[[noreturn]] void refuse(const char *label, const char *what) {
    valerr((std::string(label) + ": " + what).c_str());
}

bool inunit(const std::vector<double> &v) {
    for (double x : v)
        if (!(x >= 0 && x <= 1)) return false;
    return true;
}

// Weeks per time unit of code tu.
double weeksper(int32_t tu) {
    static constexpr double w[7] = {0, 52, 26, 13, 4, 2, 1};
    return w[tu];
}

// The chain of both arms: its step structure and the 4-row histories
// (lost, failed, on experimental, on control after each step), arm 0 the
// control arm, arm 1 the experimental one.
struct lakchain {
    int32_t S = 0, L = 1, K = 4;
    int64_t N = 0;
    std::vector<double> hist[2];  // hist[a][4 * (k - 1) + s]: state s (0..3) after step k
};

// 1 - (1 - x)^(1/S) without forming 1 - x, which is 1 for x below 1e-16
// (LAKATOS with a control failure probability of 1E-300 found no failures)
double stepprob(double x, int32_t S) { return -std::expm1(std::log1p(-x) / S); }

// c[k] (1-based, k = 1..N): the share of the still followed subjects whose
// follow-up ends at step k, from the entry pattern.
std::vector<double> censrpat(const lakinput &in, int64_t N, int32_t S) {
    const int64_t nw = in.weeks->rows;
    const double wk = weeksper(in.tu);
    std::vector<double> A(size_t(nw) + 2), b(size_t(N) + 2), c(size_t(N) + 1);
    for (int64_t l = 2; l <= nw + 1; ++l) A[size_t(l)] = hel(in.weeks, l - 1, 1) * S / wk;
    auto rec = [&](int64_t l) { return hel(in.recruit, l, 1); };
    for (int64_t s = 1; s <= int64_t(A[2]) && s <= N; ++s) b[size_t(s)] = rec(1);
    for (int64_t l = 2; l <= nw; ++l) {
        const int64_t v = int64_t(A[size_t(l)]);
        const double f = A[size_t(l)] - double(v);
        if (v + 1 <= N) b[size_t(v + 1)] = rec(l - 1) * f + (1 - f) * rec(l);
        for (int64_t s = v + 2; s <= int64_t(A[size_t(l + 1)]) && s <= N; ++s) b[size_t(s)] = rec(l);
    }
    double sum = 0;
    for (int64_t l = 1; l <= N; ++l) {
        sum += b[size_t(l)];
        c[size_t(N - l + 1)] = sum > 0 ? b[size_t(l)] / sum : 0;
    }
    return c;
}

// One move of the chain: mass from state 'from' to state 'to'.
struct move {
    int32_t from, to;
    double p;
};

lakchain runchain(const lakinput &in, const lakperiods &pp, const char *label) {
    lakchain ch;
    // p and q are 32-bit counts: the steps and lag states are formed in 64
    // bits and refused by the work limit before they are narrowed
    int64_t steps = in.S0, lags = ch.L, states = ch.K;
    if (in.lag != 0) {
        const int64_t q = in.q, m = (in.S0 + q - 1) / q;
        steps = m * q;
        lags = m * int64_t(in.p);
        states = 2 * lags + 2;
    }
    if (double(in.T) * double(steps) * double(states) > LAKWORK) refuse(label, "p,q");
    ch.S = int32_t(steps);
    ch.L = int32_t(lags);
    ch.K = int32_t(states);
    ch.N = int64_t(in.T) * ch.S;
    const int32_t S = ch.S, L = ch.L, K = ch.K;
    std::vector<double> c;
    if (in.entry == 0) c = censrpat(in, ch.N, S);
    // states 0 lost, 1 failed, 2 .. L+1 experimental E_1..E_L, L+2 .. 2L+1 control C_1..C_L
    std::vector<double> v[2] = {std::vector<double>(static_cast<size_t>(K)), std::vector<double>(static_cast<size_t>(K))},
        w(static_cast<size_t>(K));
    v[0][size_t(L + 2)] = 1;
    v[1][2] = 1;
    for (int a = 0; a < 2; ++a) ch.hist[a].assign(size_t(4 * ch.N), 0);
    std::vector<move> moves;
    workpoll poll{label};
    int64_t k = 0;
    for (int32_t t = 0; t < in.T; ++t) {
        const double loss = stepprob(pp.loss[size_t(t)], S), nc = stepprob(pp.noncmpl[size_t(t)], S),
                     di = stepprob(pp.dropin[size_t(t)], S);
        std::vector<double> h(size_t(L) + 1);
        if (in.lag == 0) {
            h[0] = stepprob(pp.pc[size_t(t)], S);
            h[1] = stepprob(pp.pe[size_t(t)], S);
        } else {
            const double lc = logTAVO(1 - pp.pc[size_t(t)]), le = logTAVO(1 - pp.pe[size_t(t)]);
            const double delta = (lc - le) / L;
            for (int32_t j = 0; j <= L; ++j) h[size_t(j)] = 1 - powTAVO(expTAVO(lc - j * delta), 1.0 / S);
        }
        moves.clear();
        for (int32_t j = 1; j <= L; ++j) {
            const int32_t e = j + 1, cj = L + 1 + j;
            moves.push_back({e, 0, loss});
            moves.push_back({e, 1, h[size_t(j)]});
            moves.push_back({e, cj, nc});
            moves.push_back({e, j < L ? e + 1 : e, 1 - loss - h[size_t(j)] - nc});
            moves.push_back({cj, 0, loss});
            moves.push_back({cj, 1, h[size_t(j - 1)]});
            moves.push_back({cj, e, di});
            moves.push_back({cj, j > 1 ? cj - 1 : cj, 1 - loss - h[size_t(j - 1)] - di});
        }
        for (int32_t s = 0; s < S; ++s) {
            ++k;
            for (int a = 1; a >= 0; --a) {
                std::vector<double> &u = v[a];
                w.assign(size_t(K), 0);
                w[0] = u[0];
                w[1] = u[1];
                for (const move &mv : moves) w[size_t(mv.to)] += mv.p * u[size_t(mv.from)];
                u.swap(w);
                if (in.entry == 0) {
                    const double keep = 1 - c[size_t(k)];
                    for (int32_t i = 2; i < K; ++i) {
                        u[0] += u[size_t(i)] * (1 - keep);
                        u[size_t(i)] *= keep;
                    }
                }
                double *hk = &ch.hist[a][size_t(4 * (k - 1))];
                hk[0] = u[0];
                hk[1] = u[1];
                hk[2] = hk[3] = 0;
                for (int32_t j = 1; j <= L; ++j) {
                    hk[2] += u[size_t(j + 1)];
                    hk[3] += u[size_t(L + 1 + j)];
                }
            }
            poll.add(int64_t(moves.size()));
        }
    }
    return ch;
}

// The power or size from the histories.
double ss_power(const lakinput &in, const lakperiods &pp, const lakchain &ch) {
    const double pi = in.alloc, za = pp.za, zb = pp.zb;
    const int64_t N = ch.N;
    const double PC = ch.hist[0][size_t(4 * (N - 1) + 1)], PE = ch.hist[1][size_t(4 * (N - 1) + 1)];
    if (in.mode == 1 || in.mode == 3) {
        const double pbar = pi * PC + (1 - pi) * PE;
        const double s0 = std::sqrt(pbar * (1 - pbar) * (1 / pi + 1 / (1 - pi)));
        const double s1 = std::sqrt(PC * (1 - PC) / pi + PE * (1 - PE) / (1 - pi));
        if (in.mode == 3) {
            if (PC == PE) error("LAKATOS: the arms do not differ: no sample size");
            const double r = (s0 * za + s1 * zb) / (PC - PE);
            return std::ceil(r * r);
        }
        return phi((std::sqrt(double(in.ntot)) * std::fabs(PC - PE) - s0 * za) / s1, 0, 1);
    }
    double sumrho = 0, sg = 0, sag = 0, se = 0;
    for (int64_t k = 1; k <= N; ++k) {
        double f[2], R[2];
        for (int a = 0; a < 2; ++a) {
            const double *h = &ch.hist[a][size_t(4 * (k - 1))];
            const double lost0 = k > 1 ? h[-4] : 0, fail0 = k > 1 ? h[-3] : 0;
            f[a] = h[1] - fail0;
            R[a] = h[2] + h[3] + (h[0] - lost0) + f[a];
        }
        const double rho = pi * f[0] + (1 - pi) * f[1];
        if (!(rho > 0) || !(R[0] > 0) || !(R[1] > 0)) continue;
        const double phiv = pi * R[0] / ((1 - pi) * R[1]);
        // the share of the control arm's failures under the alternative: the
        // limits where one arm has no failure in the step are 1 and 0
        const double lc = std::log1p(-std::fmin(f[0] / R[0], 1.0)), le = std::log1p(-std::fmin(f[1] / R[1], 1.0));
        double share;
        if (le == 0) share = 1;
        else if (lc == 0) share = 0;
        else if (std::isinf(lc) && std::isinf(le)) share = phiv / (phiv + 1);
        else {
            const double pt = phiv * (lc / le);
            share = std::isinf(pt) ? 1 : pt / (pt + 1);
        }
        const double gamma = share - phiv / (phiv + 1), eta = phiv / ((phiv + 1) * (phiv + 1));
        sumrho += rho;
        sg += rho * gamma;
        sag += rho * std::fabs(gamma);
        se += rho * eta;
    }
    if (!(sumrho > 0)) error("LAKATOS: no failures in the trial");
    sg /= sumrho;
    sag /= sumrho;
    se /= sumrho;
    const double sigma = std::sqrt(se), P = pi * PC + (1 - pi) * PE;
    if (in.mode == 4) {
        if (sg == 0) error("LAKATOS: the arms do not differ: no sample size");
        const double r = (za + zb) * sigma / sg;
        return std::ceil(r * r / P);
    }
    return phi(std::sqrt(double(in.ntot) * P) * sag / sigma - za, 0, 1);
}

}  // namespace

std::vector<double> extarray(const harray *m, int32_t T, double f) {
    if (f == 0) f = 1;
    const int64_t count = hcount(m), mm = std::min<int64_t>(count, T);
    std::vector<double> v(static_cast<size_t>(T));
    for (int64_t t = 1; t <= T; ++t) v[size_t(t - 1)] = hslots(m)[t <= mm ? t : mm] * f;
    return v;
}

void checkinput(const lakinput &in, const char *label, lakperiods &out) {
    if (!(in.T >= 1 && in.T <= 50)) refuse(label, "trialgth");
    if (!(in.tu >= 1 && in.tu <= 6)) refuse(label, "tu");
    if (!(in.S0 >= 1 && in.S0 <= 200)) refuse(label, "sbdv");
    out.dropin = extarray(in.rates[0], in.T, in.mult[0]);
    if (!inunit(out.dropin)) refuse(label, "dropin");
    out.noncmpl = extarray(in.rates[1], in.T, in.mult[1]);
    if (!inunit(out.noncmpl)) refuse(label, "noncmpl");
    out.loss = extarray(in.rates[2], in.T, in.mult[2]);
    if (!inunit(out.loss)) refuse(label, "loss");
    if (in.cumc != 0) {
        out.pc.assign(size_t(in.T), 1 - powTAVO(1 - in.cumc, 1.0 / in.T));
    } else {
        out.pc = extarray(in.rates[3], in.T, in.mult[3]);
        if (!inunit(out.pc)) refuse(label, "pc");
    }
    out.pe = out.pc;
    for (double &x : out.pe) {
        if (in.cume != 0) x = 1 - powTAVO(1 - in.cume, 1.0 / in.T);
        else if (in.ratio != 0) x *= in.ratio;
        else if (in.diff != 0) x -= in.diff;
        else if (in.reduct != 0) x *= 1 - in.reduct;
        else if (in.hazard != 0) x = 1 - powTAVO(1 - x, in.hazard);
        else if (in.logfac != 0) x = 1 - (1 - x) * expTAVO(in.logfac);
    }
    if (in.cume == 0 && in.ratio == 0 && in.diff == 0 && in.reduct == 0 && in.hazard == 0 && in.logfac == 0)
        out.pe = extarray(in.rates[4], in.T, in.mult[4]);
    if (!inunit(out.pe)) refuse(label, "pe");
    if (std::string(label) != "LAKATOS") return;
    if (!(in.alloc > 0 && in.alloc < 1)) refuse(label, "alloc");
    if (!(in.mode >= 1 && in.mode <= 4)) refuse(label, "nssq");
    if (!(in.alpha > 0 && in.alpha < 1)) refuse(label, "alpha");
    out.za = phii(1 - in.alpha / 2, 0, 1);
    if (in.mode >= 3) {
        const double beta = 1 - in.power;
        if (!(beta > 0 && beta < 1)) refuse(label, "beta");
        out.zb = phii(1 - beta, 0, 1);
    } else if (in.ntot < 1) {
        refuse(label, "n_tot");
    }
}

void checkinput2(const lakinput &in, const char *label) {
    if (in.entry == 0) {
        const int64_t nw = in.weeks->rows;
        for (int64_t l = 1; l <= nw; ++l) {
            const double x = hel(in.weeks, l, 1);
            if (!(x > 0) || x != std::trunc(x)) refuse(label, "weeks");
        }
        for (int64_t l = 2; l <= nw; ++l)
            if (!(hel(in.weeks, l, 1) > hel(in.weeks, l - 1, 1))) refuse(label, "weeks[] not in order");
        if (hel(in.weeks, nw, 1) > weeksper(in.tu) * in.T) refuse(label, "last weeks[] too large");
        if (in.recruit->rows != nw) refuse(label, "weeks,recruit");
        for (int64_t l = 1; l <= nw; ++l)
            if (!(hel(in.recruit, l, 1) > 0)) refuse(label, "recruit");
    }
    if (in.lag != 0 && in.lag != 1) refuse(label, "lag");
    if (in.lag != 0 && !(in.p >= 1 && in.q >= 1)) refuse(label, "p,q");
}

double _lakatos(const lakinput &in) {
    lakperiods pp;
    checkinput(in, "LAKATOS", pp);
    checkinput2(in, "LAKATOS");
    const lakchain ch = runchain(in, pp, "LAKATOS");
    return ss_power(in, pp, ch);
}

harray *_lakmarkov(const lakinput &in) {
    lakperiods pp;
    checkinput(in, "LAKMARKOV", pp);
    checkinput2(in, "LAKMARKOV");
    const lakchain ch = runchain(in, pp, "LAKMARKOV");
    harrayptr r = newharrayraw(ch.N, 8);
    for (int64_t k = 1; k <= ch.N; ++k)
        for (int a = 0; a < 2; ++a)
            for (int s = 0; s < 4; ++s) hel(r.get(), k, 4 * a + s + 1) = ch.hist[a][size_t(4 * (k - 1) + s)];
    return r.release();
}

}  // namespace tavo
