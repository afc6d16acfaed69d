// The singular value decomposition of a bidiagonal matrix, by implicitly
// shifted QR sweeps (bidiagqr) or by divide and conquer (bidiagdc).
#pragma once
#include <cstdint>
#include <vector>

#include "linalg/densekern.h"

namespace tavo {

// Rotations queued for a matrix before they are applied (sweepqueue): one
// pass over a large matrix then serves every sweep of these 8192 rotations
// (a sweep at order n has fewer than n), while the queue's cosines and sines
// (128 KB) and one 16-column strip of a matrix of up to 5000 rows (640 KB)
// stay within a 1 MB second-level cache.
constexpr int64_t SVDQUEUE = 8192;

// The row operations that the QR sweeps have computed for one matrix of
// transformations, held by rows (row j is column j of the transformation),
// and not yet applied, in order; rotqueue applies them strip by strip. An
// operation's rotations are written at nextc(), nexts() (and nextrows())
// after room() and before add().
struct sweepqueue {
    double *base = nullptr;  // row 0 of the matrix, rows of len doubles
    int64_t len = 0;
    bool fans = false;  // whether ROTFAN operations come (rows is kept)
    int64_t n = 0;      // rotations queued
    std::vector<rotop> ops{};
    std::vector<double> c{}, s{};
    std::vector<int64_t> rows{};

    // Space for cnt more rotations, grown as needed so that a small matrix
    // takes no more than it uses.
    void room(int64_t cnt);
    double *nextc() { return c.data() + n; }
    double *nexts() { return s.data() + n; }
    int64_t *nextrows() { return rows.data() + n; }
    // Queues the operation of kind on row with its cnt rotations (none for
    // ROTNEG); applies the queue once it holds more than SVDQUEUE rotations.
    void add(int kind, int64_t row, int64_t cnt);
    void flush();
};

// The QR sweeps of the Golub-Reinsch procedure on the q-by-q upper
// bidiagonal matrix of diagonal s[1..q] and superdiagonal e[2..q] (e[i]
// joining columns i-1 and i; e[1] is 0): on return s holds the singular
// values (not negative, not sorted) and e is 0. Each rotation of columns of
// the left (right) transformation goes to wq (vq) as one of two rows, row
// j - 1 standing for column j; negating a column of the right one goes to
// vq. An element not above eps is negligible. False when a singular value
// needs more than 30 sweeps.
bool bidiagqr(double *s, double *e, int64_t q, double eps, sweepqueue &wq, sweepqueue &vq);

// Orders up to which bidiagdc solves a block by bidiagqr rather than
// dividing it; set by tests.
extern int64_t dcleaf;

// The n-by-n upper bidiagonal matrix B of diagonal d[0..n-1] and
// superdiagonal f[0..n-2] (f[t] is B(t, t+1)) as B = U diag(sigma) V' by
// divide and conquer: sigma ascending, U and V n by n, row-major, column j
// belonging to sigma[j]. eps is bidiagqr's negligible element for the small
// blocks. Returns 1; 0 when bidiagqr fails on one of them; -1, with nothing
// done, when there is no memory for the work (2.5 n^2 doubles).
int bidiagdc(int64_t n, const double *d, const double *f, double eps, double *sigma, double *U, double *V);

}  // namespace tavo
