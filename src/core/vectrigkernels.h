// The tangent, sine, cosine and arctangent kernels, written once over the
// operations of a vector type (O below) and compiled by each instruction
// set's file (vectrig512.cpp, vectrigwide.cpp) with operations of its own, in
// the same order, so that the four-lane and eight-lane forms give the same
// bits. The file holds templates and constants only: each instantiation
// belongs to the file that makes it, compiled for that file's instruction
// set.
//
// O provides the type v of a vector and m of a lane mask, and
//   set(c), add, sub, mul, div, fma(a,b,c) = a*b+c rounded once,
//   fnma(a,b,c) = c-a*b, fms(a,b,c) = a*b-c (each rounded once),
//   abs, min(a,b) (b where either is a NaN), gt(a,b) (false at a NaN),
//   odd(k): the lanes whose k, an integer added to SHIFT, is odd; all(m)
//   and none(m): every lane of m set, no lane set;
//   sel(m,a,b): a where m, else b; xorsign(a,x): a with its sign flipped
//   where x is negative; quadrantsign(k, a): the sign bit alone, set where
//   bit 1 of the integer k + a is (k as for odd); xorbits(a, s): a ^ s.
//
// The constants come from tools/vectrig_coeffs.py (mpmath).
#pragma once

namespace tavo::vectrig {

// pi/2 = PIO2A + PIO2B + PIO2C, each part the double nearest what the parts
// before it leave.
constexpr double PIO2A = 0x1.921fb54442d18p+0;
constexpr double PIO2B = 0x1.1a62633145c07p-54;
constexpr double PIO2C = -0x1.f1976b7ed8fbcp-110;
constexpr double PIO4HI = 0x1.921fb54442d18p-1, PIO4LO = 0x1.1a62633145c07p-55;
constexpr double PIO2HI = 0x1.921fb54442d18p+0, PIO2LO = 0x1.1a62633145c07p-54;
constexpr double TWOOPI = 0x1.45f306dc9c883p-1;
constexpr double TANPIO8 = 0x1.a827999fcef32p-2, TAN3PIO8 = 0x1.3504f333f9de6p+1;

// 1.5 * 2^52: added to a number of magnitude below 2^51 it rounds it to an
// integer, which its low bits hold.
constexpr double SHIFT = 0x1.8p52;

// The tangent, sine and cosine reduce |x| <= TRIGBOUND; a lane beyond it (or
// not finite) takes the value of the general kernel. Up to there the quotient
// q by pi/2 stays below 2^30, so that the three parts of pi/2 leave
// r = x - q pi/2 with a relative error below 2^-70 even at the doubles
// nearest a multiple of pi/2 (none is nearer than 2^-62).
constexpr double TRIGBOUND = 0x1p30;

// (tan(r) - r) / r^3 = 1/3 + z P(z)/Q(z) with z = r^2, for |r| <= 0.7854: a
// Pade approximant (error 6e-17 relative to P/Q, which is at most a quarter
// of the whole), lowest degree first.
constexpr double TANP[4] = {0x1.1111111111111p-3, -0x1.09405fa513da1p-7, 0x1.82b4c07598cd5p-14,
                            -0x1.8c5d95d0e3a38p-34};
constexpr double TANQ[4] = {0x1.0000000000000p+0, -0x1.dca4fe092a8ecp-2, 0x1.9ad8dc0a26c5cp-6,
                            -0x1.221deadf5591dp-12};

// (sin(r) - r) / r^3 and (cos(r) - 1 + r^2/2) / r^4 as polynomials in r^2
// for |r| <= 0.7854, lowest degree first (errors 7e-20 and 3.1e-17
// relative).
constexpr double SINC[7] = {
    -0x1.5555555555555p-3, 0x1.1111111111110p-7,  -0x1.a01a01a019938p-13, 0x1.71de3a5460946p-19,
    -0x1.ae645412c3273p-26, 0x1.61217f09bcb04p-33, -0x1.ab17d2facc8bdp-41,
};
constexpr double COSC[6] = {
    0x1.5555555555555p-5,   -0x1.6c16c16c16967p-10, 0x1.a01a019f4eaf1p-16,
    -0x1.27e4fa17d8c71p-22, 0x1.1eeb68e7eb073p-29,  -0x1.907da2754caa9p-37,
};

// (atan(u) - u) / u^3 as a polynomial in u^2 for |u| <= 0.4143, lowest
// degree first (error 3.5e-18 relative).
constexpr double ATANC[12] = {
    -0x1.5555555555555p-2, 0x1.9999999999953p-3,  -0x1.249249248d7a3p-3, 0x1.c71c71c301242p-4,
    -0x1.745d165d42469p-4, 0x1.3b1392c5d6c1fp-4,  -0x1.110e86a228a04p-4, 0x1.e199f35dd1917p-5,
    -0x1.ac79a54276a46p-5, 0x1.74d9955076661p-5,  -0x1.1b28cee495a7dp-5, 0x1.0abb3a3829b06p-6,
};

// c[I] + c[I+1] z + ... + c[I+L-1] z^(L-1) (L <= 16) by Estrin's scheme, given
// z, z^2, z^4 and z^8: the lower and upper halves joined by a power of z, so
// that the chain of dependent steps is about log2 L long, not L.
template <class O, int I, int L, int N>
[[gnu::always_inline]] inline typename O::v estrin(const double (&c)[N], typename O::v z, typename O::v z2,
                                                   typename O::v z4, typename O::v z8) {
    static_assert(L >= 1 && L <= 16 && I + L <= N);
    if constexpr (L == 1) {
        return O::set(c[I]);
    } else {
        constexpr int H = L > 8 ? 8 : L > 4 ? 4 : L > 2 ? 2 : 1;
        const typename O::v zh = H == 8 ? z8 : H == 4 ? z4 : H == 2 ? z2 : z;
        return O::fma(estrin<O, I + H, L - H>(c, z, z2, z4, z8), zh, estrin<O, I, H>(c, z, z2, z4, z8));
    }
}

// c[0] + c[1] z + ... by Horner's scheme: the fewest steps.
template <class O, int N>
[[gnu::always_inline]] inline typename O::v horner(typename O::v z, const double (&c)[N]) {
    typename O::v p = O::set(c[N - 1]);
    for (int k = N - 2; k >= 0; --k) p = O::fma(p, z, O::set(c[k]));
    return p;
}

template <class O, int N>
[[gnu::always_inline]] inline typename O::v poly(typename O::v z, const double (&c)[N]) {
    const typename O::v z2 = O::mul(z, z), z4 = O::mul(z2, z2), z8 = O::mul(z4, z4);
    return estrin<O, 0, N>(c, z, z2, z4, z8);
}

// x = q pi/2 + rh + rl for |x| <= TRIGBOUND: kq holds q in its low bits
// (added to SHIFT), rl is kept negated (nrl), and rh + rl is r to about 2^-100
// relative, even at the doubles nearest a multiple of pi/2.
template <class O>
struct reduced {
    typename O::v kq, rh, nrl;
};

template <class O>
[[gnu::always_inline]] inline reduced<O> reduce(typename O::v x) {
    using v = typename O::v;
    const v kq = O::fma(x, O::set(TWOOPI), O::set(SHIFT));
    // +0 where q is 0, so that -0 keeps its sign in r1 = x - q PIO2A
    const v q = O::sub(kq, O::set(SHIFT));
    // exact: x and q PIO2A are multiples of ulp(r1)'s power of two or more
    const v r1 = O::fnma(q, O::set(PIO2A), x);
    const v wh = O::mul(q, O::set(PIO2B)), wl = O::fms(q, O::set(PIO2B), wh);
    // r1 - wh exactly, as rh + e: r1 is a multiple of 2^-53 and |wh| < 2^-24,
    // so r1 is a multiple of wh's last bit wherever it is the smaller, and
    // the fast two-sum is exact either way.
    const v rh = O::sub(r1, wh);
    const v e = O::sub(O::sub(r1, rh), wh);
    // rl = e - wl - q PIO2C, kept negated: nrl is +0 where x is -0 (a sum of
    // zeros is +0), so that rh - nrl keeps the sign of zero
    return {kq, rh, O::fma(q, O::set(PIO2C), O::sub(wl, e))};
}

// tan x for |x| <= TRIGBOUND, within 1 ulp. x = q pi/2 + r with |r| <= pi/4;
// tan r = th - ntl from r + r^3 p(r^2) and rl (1 + tan^2 r); for odd q the
// result is -1/(th - ntl), its quotient corrected by the remainder so that
// only its last rounding counts.
template <class O>
[[gnu::always_inline]] inline typename O::v tan(typename O::v x) {
    using v = typename O::v;
    const reduced<O> d = reduce<O>(x);
    const v kq = d.kq, rh = d.rh, nrl = d.nrl;
    // rh + rl = rn + rn2 with rn2 below half an ulp of rn (where rh is tiny,
    // rl need not be), for the quotient below; the polynomial takes rh,
    // which changes its value by less than rl^2 relative.
    const v rn = O::sub(rh, nrl);
    const v nrn2 = O::add(nrl, O::sub(rn, rh));

    // tan r = rh + rh^3 p + rl (1 + tan^2 r) = th - ntl. rh^3 = r3 + r3l
    // exactly but for the last rounding of r3l, and p's last step is a
    // multiply-add by its constant term (the errors of the quotient before it
    // count a quarter or less), so that the error of th - ntl stays far below
    // half an ulp where rh^3 p is largest, at |r| = pi/4.
    const v z = O::mul(rh, rh), zl = O::fms(rh, rh, z);
    const v r3 = O::mul(rh, z), r3l = O::fma(rh, zl, O::fms(rh, z, r3));
    const v p = O::fma(z, O::div(horner<O>(z, TANP), horner<O>(z, TANQ)), O::set(1.0 / 3));
    // th + (exactly) its rounding error
    const v th = O::fma(r3, p, rn);
    const v ntl = O::sub(O::fnma(r3, p, O::sub(th, rn)), O::fms(r3l, p, O::fma(O::mul(nrl, th), th, nrn2)));

    const typename O::m odd = O::odd(kq);
    // where no lane's quadrant is odd (over a slowly varying array, about
    // half of the vectors), no quotient
    if (O::none(odd)) return O::sub(th, ntl);
    // -1/(th - ntl): y = -1/th, y (th - ntl) = -1 + f, and the quotient is
    // y / (1 - f) = y (1 + f) to the last bits. Even lanes divide by 1, so
    // that no lane divides by zero.
    const v y = O::div(O::set(-1.0), O::sel(odd, th, O::set(1.0)));
    const v f = O::fnma(y, ntl, O::fma(y, th, O::set(1.0)));
    return O::sel(odd, O::fma(y, f, y), O::sub(th, ntl));
}

// sin x (COS false) or cos x (COS true) for |x| <= TRIGBOUND, within 1 ulp.
// With x = q pi/2 + r, both sin r and cos r are computed, and quadrant
// n = q mod 4 picks one and its sign: sin x is sin r, cos r, -sin r, -cos r
// for n = 0 .. 3, cos x that of n + 1. sin r = rh - t with t about r^3/6, so
// that the errors of t count a tenth or less; cos r = w + tail with
// w = 1 - r^2/2 rounded and tail carrying w's rounding error, r^2's low part
// and rl, so that only the last addition rounds at full weight.
template <class O, bool COS>
[[gnu::always_inline]] inline typename O::v sincos(typename O::v x) {
    using v = typename O::v;
    const reduced<O> d = reduce<O>(x);
    const v rh = d.rh, nrl = d.nrl;
    const v z = O::mul(rh, rh);
    const v z2 = O::mul(z, z), z4 = O::mul(z2, z2);
    const v hz = O::mul(O::set(0.5), z);

    // sin(rh + rl) = rh + rh^3 s(z) + rl (1 - z/2) = rh - t
    const auto sinr = [&] {
        const v sp = estrin<O, 0, 7>(SINC, z, z2, z4, z4);
        const v t = O::fnma(O::mul(rh, z), sp, O::fnma(nrl, hz, nrl));
        return O::sub(rh, t);
    };
    // cos(rh + rl) = 1 - (z + zl)/2 + z^2 c(z) - rl rh
    const auto cosr = [&] {
        const v zl = O::fms(rh, rh, z);
        const v w = O::sub(O::set(1.0), hz);
        const v corr = O::sub(O::sub(O::set(1.0), w), hz);
        const v cp = estrin<O, 0, 6>(COSC, z, z2, z4, z4);
        const v tail = O::fma(z2, cp, O::fma(nrl, rh, O::fnma(O::set(0.5), zl, corr)));
        return O::add(w, tail);
    };

    // cos x takes the other one of sin r and cos r; where every lane takes
    // the same one (over a slowly varying array, nearly everywhere), only
    // that one is computed
    const typename O::m odd = O::odd(d.kq);
    v r;
    if (O::none(odd)) r = COS ? cosr() : sinr();
    else if (O::all(odd)) r = COS ? sinr() : cosr();
    else r = COS ? O::sel(odd, sinr(), cosr()) : O::sel(odd, cosr(), sinr());
    return O::xorbits(r, O::quadrantsign(d.kq, COS ? 1 : 0));
}

// atan x within 1 ulp, for every x. With a = |x|, atan a = c + atan u for
//   a <= tan(pi/8):            c = 0,    u = a
//   a <= tan(3pi/8):           c = pi/4, u = (a - 1) / (a + 1)
//   beyond:                    c = pi/2, u = -1 / a
// so |u| <= tan(pi/8); u = n/d is carried as uh + ul from one division, n and
// d exactly as nh + nl and dh + dl. The sign of x is put back last.
template <class O>
[[gnu::always_inline]] inline typename O::v atan(typename O::v x) {
    using v = typename O::v;
    const v a = O::abs(x);
    // a NaN falls in the first range, where it passes to the result
    const typename O::m mid = O::gt(a, O::set(TANPIO8)), far = O::gt(a, O::set(TAN3PIO8));
    const v one = O::set(1.0), zero = O::set(0.0);
    // a - 1 and a + 1 with their rounding errors: a - 1 is exact from 0.5
    // up, a + 1 from 2 up, and where they are not, 1 is the larger term.
    const v nm = O::sub(a, one), dm = O::add(a, one);
    const v nlm = O::sub(a, O::add(nm, one)), dlm = O::sub(a, O::sub(dm, one));
    // beyond 2^100, -1/a is below the last bit of pi/2 (and infinity divides
    // to 0): a stays finite so that the remainder below is
    const v dfar = O::min(O::set(0x1p100), a);
    const v n = O::sel(far, O::set(-1.0), O::sel(mid, nm, a));
    const v d = O::sel(far, dfar, O::sel(mid, dm, one));
    const v nl = O::sel(mid, O::sel(far, zero, nlm), zero);
    const v dl = O::sel(mid, O::sel(far, zero, dlm), zero);
    const v ch = O::sel(far, O::set(PIO2HI), O::sel(mid, O::set(PIO4HI), zero));
    const v cl = O::sel(far, O::set(PIO2LO), O::sel(mid, O::set(PIO4LO), zero));

    const v rd = O::div(one, d);
    const v uh = O::mul(n, rd);
    // n + nl - uh (d + dl), then divided by d
    const v rem = O::add(O::fnma(uh, d, n), O::fnma(uh, dl, nl));
    const v ul = O::mul(rem, rd);

    const v z = O::mul(uh, uh);
    const v pz = O::mul(O::mul(uh, z), poly<O>(z, ATANC));
    // c + uh exactly as sh + el (|c| >= |uh| where c is not 0)
    const v sh = O::add(ch, uh);
    const v el = O::sub(uh, O::sub(sh, ch));
    // atan(uh + ul) = atan uh + ul / (1 + uh^2), to ul's last bits
    const v low = O::add(O::add(el, cl), O::add(pz, O::fnma(ul, z, ul)));
    return O::xorsign(O::add(sh, low), x);
}

}  // namespace tavo::vectrig
