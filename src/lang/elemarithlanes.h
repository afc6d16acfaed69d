// The block of element-wise + - * / in W lanes, for each instruction set's
// form (lang/elemarith.cpp two lanes, elemarithwide.cpp four, elemarith512.cpp
// eight). Each file instantiates it with a tag type of its own, so that every
// instantiation is compiled for its file's instruction set alone; nothing
// else of the program is compiled into the wider files.
#pragma once
#include <cstdint>
#include <cstring>

#include "core/tokens.h"
#include "core/vecmathlanes.h"

namespace tavo {

// Where a single value stands in for an operand: both operands are arrays,
// or the left or the right one is one value.
enum class spread { both, leftvalue, rightvalue };

// The signature of each form: the n results of x op y (op TPLUS, TMINUS,
// TMUL or TDIV) into out, where x or y is the single
// value xv or yv as s says; true when every result is finite. out may be
// neither x nor y.
using arithblockfn = bool (*)(int op, spread s, const double *x, double xv, const double *y, double yv, double *out,
                              int64_t n);

template <int W, class Tag>
struct arithlanes {
    using lanes = typename vectorof<W>::type;

    static lanes load(const double *p) {
        lanes v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static lanes splat(double v) {
        lanes r;
        for (int j = 0; j < W; ++j) r[j] = v;
        return r;
    }

    // IEEE rounding makes each lane's result the scalar one, bit for bit.
    template <int OP, class T>
    static T raw(T a, T b) {
        if constexpr (OP == TPLUS) return a + b;
        else if constexpr (OP == TMINUS) return a - b;
        else if constexpr (OP == TMUL) return a * b;
        else return a / b;
    }

    // x - x is 0 for a finite x and not a number otherwise, so the sums stay
    // 0 exactly while every result is finite.
    template <int OP, spread S>
    static bool block(const double *x, double xv, const double *y, double yv, double *out, int64_t n) {
        const lanes xs = splat(xv), ys = splat(yv);
        lanes acc0 = splat(0), acc1 = splat(0);
        int64_t i = 0;
        for (; i + 2 * W <= n; i += 2 * W) {
            const lanes r0 = raw<OP>(S == spread::leftvalue ? xs : load(x + i), S == spread::rightvalue ? ys : load(y + i));
            const lanes r1 =
                raw<OP>(S == spread::leftvalue ? xs : load(x + i + W), S == spread::rightvalue ? ys : load(y + i + W));
            std::memcpy(out + i, &r0, sizeof r0);
            std::memcpy(out + i + W, &r1, sizeof r1);
            acc0 += r0 - r0;
            acc1 += r1 - r1;
        }
        double tail = 0;
        for (; i < n; ++i) {
            const double r = raw<OP>(S == spread::leftvalue ? xv : x[i], S == spread::rightvalue ? yv : y[i]);
            out[i] = r;
            tail += r - r;
        }
        acc0 += acc1;
        for (int j = 0; j < W; ++j) tail += acc0[j];
        return tail == 0;
    }

    template <spread S>
    static bool byop(int op, const double *x, double xv, const double *y, double yv, double *out, int64_t n) {
        switch (op) {
            case TPLUS: return block<TPLUS, S>(x, xv, y, yv, out, n);
            case TMINUS: return block<TMINUS, S>(x, xv, y, yv, out, n);
            case TMUL: return block<TMUL, S>(x, xv, y, yv, out, n);
            default: return block<TDIV, S>(x, xv, y, yv, out, n);
        }
    }

    static bool run(int op, spread s, const double *x, double xv, const double *y, double yv, double *out, int64_t n) {
        switch (s) {
            case spread::both: return byop<spread::both>(op, x, xv, y, yv, out, n);
            case spread::leftvalue: return byop<spread::leftvalue>(op, x, xv, y, yv, out, n);
            default: return byop<spread::rightvalue>(op, x, xv, y, yv, out, n);
        }
    }
};

// The two-lane form, SSE2 (elemarith.cpp); the four-lane one, AVX2
// (elemarithwide.cpp), and the eight-lane one, AVX-512F (elemarith512.cpp):
// call these two only where the processor has the set.
bool arithblocknarrow(int op, spread s, const double *x, double xv, const double *y, double yv, double *out, int64_t n);
bool arithblockwide(int op, spread s, const double *x, double xv, const double *y, double yv, double *out, int64_t n);
bool arithblock512(int op, spread s, const double *x, double xv, const double *y, double yv, double *out, int64_t n);

}  // namespace tavo
