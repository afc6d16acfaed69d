// The exponential, logarithm and base-10 logarithm kernels, written once
// over the operations of a vector type (O below, as in vectrigkernels.h) and
// compiled by each instruction set's file (vectrig512.cpp, vectrigwide.cpp)
// with operations of its own, in the same order, so that the four-lane and
// eight-lane forms give the same bits. Templates and constants only.
//
// Beyond vectrigkernels.h's operations, O provides max(a,b) (b where either
// is a NaN), lt(a,b), eq(a,b) (false at a NaN), andm(m,n), all(m) (every
// lane of m set), none(m) (no lane set), and integer
// operations on the 64-bit patterns of the lanes: bits(u) (the pattern u in
// every lane), iadd, isub, iand, srl1, srl4 and srl52 (shift right by 1, 4
// and 52, zeros in), sll48 and sll52 (shift left by 48 and 52); and
// lookup16(t, k), t[i] in each lane, i the lowest four bits of k's pattern,
// from a table of 16 aligned on 64 bytes.
//
// The constants come from tools/vecexplog_coeffs.py (mpmath).
#pragma once
#include <cstdint>

#include "core/vectrigkernels.h"

namespace tavo::vecexplog {

// ln 2 = LN2A + LN2B: x - k LN2A is exact with one fused multiply-add.
constexpr double LN2A = 0x1.62e42fefa39efp-1, LN2B = 0x1.abc9e3b39803fp-56;
// ln 2 = LN2HI + LN2LO with 42 bits in LN2HI: e LN2HI is exact for |e| < 2^11.
constexpr double LN2HI = 0x1.62e42fefa3800p-1, LN2LO = 0x1.ef35793c76730p-45;
constexpr double INVLN2 = 0x1.71547652b82fep0;
constexpr double LOG10EHI = 0x1.bcb7b1526e50ep-2, LOG10ELO = 0x1.95355baaafad3p-57;

// 2^(j/16) for j = 0..15 as EXP2THI[j] + EXP2TLO[j], the double nearest it
// and its remainder.
alignas(64) constexpr double EXP2THI[16] = {
    0x1.0000000000000p+0, 0x1.0b5586cf9890fp+0, 0x1.172b83c7d517bp+0, 0x1.2387a6e756238p+0,
    0x1.306fe0a31b715p+0, 0x1.3dea64c123422p+0, 0x1.4bfdad5362a27p+0, 0x1.5ab07dd485429p+0,
    0x1.6a09e667f3bcdp+0, 0x1.7a11473eb0187p+0, 0x1.8ace5422aa0dbp+0, 0x1.9c49182a3f090p+0,
    0x1.ae89f995ad3adp+0, 0x1.c199bdd85529cp+0, 0x1.d5818dcfba487p+0, 0x1.ea4afa2a490dap+0,
};
alignas(64) constexpr double EXP2TLO[16] = {
    0x0.0p+0,                0x1.8a62e4adc610bp-54,  -0x1.19041b9d78a76p-55, 0x1.9b07eb6c70573p-54,
    0x1.6f46ad23182e4p-55,  0x1.ada0911f09ebcp-55,  0x1.d4397afec42e2p-56,  0x1.6324c054647adp-54,
    -0x1.bdd3413b26456p-54, -0x1.41577ee04992fp-55, 0x1.6e9f156864b27p-54,  0x1.c7c46b071f2bep-56,
    0x1.7a1cd345dcc81p-54,  0x1.11065895048ddp-55,  0x1.2ed02d75b3707p-55,  -0x1.e9c23179c2893p-54,
};

// (exp(r) - 1 - r) / r^2 for |r| <= ln(2)/32, lowest degree first (Taylor,
// error 1.3e-18 relative).
constexpr double EXPC[6] = {
    0x1.0000000000000p-1, 0x1.5555555555555p-3, 0x1.5555555555555p-5,
    0x1.1111111111111p-7, 0x1.6c16c16c16c17p-10, 0x1.a01a01a01a01ap-13,
};

// (2 atanh(s) - 2s) / s^3 as a polynomial in z = s^2 for
// |s| <= (sqrt 2 - 1)/(sqrt 2 + 1), lowest degree first (error 3e-20
// relative to log(1+f)).
constexpr double LOGC[8] = {
    0x1.5555555555555p-1, 0x1.9999999999a38p-2, 0x1.2492492476c87p-2, 0x1.c71c720160b47p-3,
    0x1.745cf901605f7p-3, 0x1.3b1c360763b8ap-3, 0x1.0fbe83c2cbcf3p-3, 0x1.0c04595972ab8p-3,
};

// exp x within 1 ulp, for every x. x = (16m + j) ln2/16 + r, |r| <=
// ln(2)/32, r = rh + rl to far below an ulp; exp x = 2^m 2^(j/16) exp r,
// with 2^(j/16) from the table as hi + lo and exp r = 1 + e, e = r + r^2
// p(r), so that only the last addition, 2^(j/16) + (2^(j/16) e + lo),
// rounds at full weight (the others err by about 0.02 of its ulp each). kd
// holds k = 16m + j in its low bits (added to SHIFT), whose lowest four bits
// index the table. 2^m is applied as 2^m1 2^m2 with m1 = floor(m/2) where
// the result may leave the normal range, both normal for every m the clamped
// x gives, so that a subnormal result rounds once (after the rounding of the
// sum, far below its last bit) and an overflow gives Inf.
template <class O>
struct expsum {
    typename O::v kd, y;
};

template <class O>
[[gnu::always_inline]] inline expsum<O> expparts(typename O::v x) {
    using v = typename O::v;
    using vectrig::SHIFT;
    const v kd = O::fma(x, O::set(16 * INVLN2), O::set(SHIFT));
    const v q = O::sub(kd, O::set(SHIFT));
    // exact: |q| < 2^15 and r is a multiple of 2^-58 below 1/32 where q != 0
    const v rh = O::fnma(q, O::set(LN2A / 16), x);
    const v t = O::mul(q, O::set(LN2B / 16));
    const v r = O::sub(rh, t);
    const v rl = O::sub(O::sub(rh, r), t);

    const v e = O::add(r, O::fma(O::mul(r, r), vectrig::horner<O>(r, EXPC), rl));
    const v hi = O::lookup16(EXP2THI, kd);
    return {kd, O::add(hi, O::fma(hi, e, O::lookup16(EXP2TLO, kd)))};
}

// Below EXPPLAIN in magnitude exp x is normal, and the exponent goes in by
// an integer addition: the test of exp's fast path, true where every lane
// is.
constexpr double EXPPLAIN = 708.0;

template <class O>
[[gnu::always_inline]] inline bool expplain(typename O::v x) {
    return O::all(O::lt(O::abs(x), O::set(EXPPLAIN)));
}

template <class O>
[[gnu::always_inline]] inline typename O::v exp(typename O::v x) {
    using v = typename O::v;
    if (expplain<O>(x)) {
        // the result is normal: 2^m goes into y's exponent field by an
        // integer addition (m negative as well), m 2^52 being k 2^48 without
        // k's lowest four bits (SHIFT has none in its low 16 bits)
        const expsum<O> d = expparts<O>(x);
        return O::iadd(d.y, O::sll48(O::iand(d.kd, O::bits(~uint64_t(15)))));
    }
    // beyond these exp is Inf or 0 all the same; a NaN passes (max and min
    // give their second operand at a NaN)
    const expsum<O> d = expparts<O>(O::min(O::set(710.0), O::max(O::set(-746.0), x)));
    // u = m + 2048 >= 0 (k + 2^15 >= 0); h = m1 + 1024; 2^m1 and 2^m2
    // (m2 = m - m1) built in their exponent fields
    const v u = O::srl4(O::isub(d.kd, O::bits(0x4338000000000000u - 0x8000)));
    const v h = O::srl1(u);
    const v s1 = O::sll52(O::isub(h, O::bits(1)));
    const v s2 = O::sll52(O::isub(O::isub(u, h), O::bits(1)));
    return O::mul(O::mul(d.y, s1), s2);
}

// log x = h + l, a double and a far smaller remainder (at most a twentieth
// of it, far less where the exponent is not 0; the sum rounded is log x), for
// x positive and finite (subnormals included); the other lanes are put right by the
// callers. x = 2^e m with m in [sqrt(1/2), sqrt(2)), f = m - 1 exactly,
// s = f / (2 + f), log(1 + f) = f - f^2/2 + s (f^2/2 + R(s^2)), with f^2/2
// exactly as hf + hfl and the sums of the larger terms carried exactly.
template <class O>
struct logsum {
    typename O::v h, l;
};

template <class O, bool TINY>
[[gnu::always_inline]] inline logsum<O> logparts(typename O::v x) {
    using v = typename O::v;
    // subnormals scaled into the normal range first (where TINY: there may be some)
    const typename O::m tiny = O::lt(x, O::set(0x1p-1022));
    const v xs = TINY ? O::sel(tiny, O::mul(x, O::set(0x1p54)), x) : x;
    // bits(xs) + D = (e + 1023) 2^52 + low, with D = bits(1) - bits(sqrt(1/2)),
    // and m = low + bits(sqrt(1/2))
    constexpr uint64_t B = 0x3fe6a09e667f3bcdu;
    const v ix = O::iadd(xs, O::bits(0x3ff0000000000000u - B));
    const v m = O::iadd(O::iand(ix, O::bits(0x000fffffffffffffu)), O::bits(B));
    // e + 1023 + 2^52 as a double, less 2^52 + 1023 (and 54 where scaled)
    const v eb = O::iadd(O::srl52(ix), O::bits(0x4330000000000000u));
    const v e0 = O::sub(eb, O::set(0x1p52 + 1023));
    const v e = TINY ? O::sub(e0, O::sel(tiny, O::set(54.0), O::set(0.0))) : e0;

    const v f = O::sub(m, O::set(1.0));
    const v s = O::div(f, O::add(O::set(2.0), f));
    const v z = O::mul(s, s);
    const v R = O::mul(z, vectrig::poly<O>(z, LOGC));
    const v hf0 = O::mul(O::set(0.5), f);
    const v hf = O::mul(hf0, f), hfl = O::fms(hf0, f, hf);
    // f - hf exactly as a + al (|f| >= hf)
    const v a = O::sub(f, hf);
    const v al = O::sub(O::sub(f, a), hf);
    // e LN2HI + a exactly as h + hl (|e LN2HI| > |a| where e != 0)
    const v eh = O::mul(e, O::set(LN2HI));
    const v h = O::add(eh, a);
    const v hl = O::add(O::sub(eh, h), a);
    const v tail = O::fma(s, O::add(hf, R), O::fma(e, O::set(LN2LO), O::sub(al, hfl)));
    return {h, O::add(hl, tail)};
}

// True where every lane of x is positive, finite and normal (in
// [LOGPLAINLO, LOGPLAINHI]): the test of the logarithms' fast path.
constexpr double LOGPLAINLO = 0x1p-1022, LOGPLAINHI = 0x1.fffffffffffffp1023;

template <class O>
[[gnu::always_inline]] inline bool allnormal(typename O::v x) {
    return O::all(O::andm(O::lt(O::set(0x0.fffffffffffffp-1022), x), O::lt(x, O::set(__builtin_inf()))));
}

// The function g of log(x) = h + l, where every lane is normal; else with
// subnormals scaled, and -Inf at a zero, Inf at Inf, NaN below zero and at
// NaN.
template <class O, class G>
[[gnu::always_inline]] inline typename O::v logwith(typename O::v x, G g) {
    using v = typename O::v;
    if (allnormal<O>(x)) return g(logparts<O, false>(x));
    const v y = g(logparts<O, true>(x));
    const typename O::m positive = O::lt(O::set(0.0), x), finite = O::lt(x, O::set(__builtin_inf()));
    const v special =
        O::sel(O::eq(x, O::set(0.0)), O::set(-__builtin_inf()),
               O::sel(O::eq(x, O::set(__builtin_inf())), x, O::set(__builtin_nan(""))));
    return O::sel(O::andm(positive, finite), y, special);
}

template <class O>
[[gnu::always_inline]] inline typename O::v log(typename O::v x) {
    return logwith<O>(x, [](logsum<O> d) { return O::add(d.h, d.l); });
}

// log10 x = (h + l)(LOG10EHI + LOG10ELO): h LOG10EHI exactly in one
// multiply-add with the small terms (l is at most a twentieth of h), so that
// only its rounding counts at full weight.
template <class O>
[[gnu::always_inline]] inline typename O::v log10(typename O::v x) {
    return logwith<O>(x, [](logsum<O> d) {
        return O::fma(d.h, O::set(LOG10EHI), O::fma(d.l, O::set(LOG10EHI), O::mul(d.h, O::set(LOG10ELO))));
    });
}

}  // namespace tavo::vecexplog
