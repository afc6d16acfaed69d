// Axis numbers and box labels of a 3D window: rows of numbers and tic
// crosses along the axes through the axes origin, numbers and titles along
// the box edges, written as 3D text lying in a plane of the box.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/symtab.h"
#include "graphs/graph3d.h"
#include "graphs/records.h"
#include "graphs/views/graphs.h"
#include "graphs/views/view3d.h"
#include "trazio/core/trazio.h"

namespace tavo {

namespace {

double sg(double x) { return x > 0 ? 1 : -1; }

// The 3D text frame: the text's x axis along D, its y axis along T, its z
// axis along D x T, no translation.
void textframe(const double D[3], const double T[3], double M[16]) {
    for (int k = 0; k < 16; ++k) M[k] = 0;
    for (int k = 0; k < 3; ++k) {
        M[k] = D[k];
        M[4 + k] = T[k];
    }
    M[8] = D[1] * T[2] - D[2] * T[1];
    M[9] = D[2] * T[0] - D[0] * T[2];
    M[10] = D[0] * T[1] - D[1] * T[0];
    M[15] = 1;
}

// Half the width and half the height of text in the current font and size.
void halfsize(const char *text, double *hw, double *hh) {
    double m[7];
    trazio::DENQTEXT(m, text, -1);
    *hw = (m[1] + m[2] + m[3]) * m[6] / 2;
    *hh = (m[4] + m[5]) * m[6] / 2;
}

// Text at the 3D point p (the frame M composed for its strokes).
void text3at(const char *text, const double p[3], const double M[16]) {
    trazio::DMOVE3(p[0], p[1], p[2]);
    trazio::DPUSHT();
    trazio::DLCOMPOSE(M);
    trazio::DTEXT(text, -1, 0);
    trazio::DPOPT();
}

// Numbers of a row whose largest size lies outside these are written with
// an exponent: with one decimal, numbers near 1E200 ran to 200 digits (cut
// at 63) and numbers near 1E-170 all read 0.0.
constexpr double FIXEDLOW = 0.05, FIXEDHIGH = 1e15;

// The step between n numbers from u0 to u1, from the ends' tenths where
// their difference overflows (ends near MAXPOS).
double rowstep(double u0, double u1, int n) {
    if (n < 2) return 0;
    double dv = (u1 - u0) / (n - 1);
    return std::isfinite(dv) ? dv : (u1 / 10 - u0 / 10) / (n - 1) * 10;
}

}  // namespace

std::string rownumber3d(double v, double u0, double u1, int n) {
    const double dv = rowstep(u0, u1, n);
    const double big = std::fmax(std::fabs(u0), std::fabs(u1));
    char text[64];
    if (!(big > 0) || (big >= FIXEDLOW && big < FIXEDHIGH)) {
        std::snprintf(text, sizeof text, "%.1lf", v);
    } else {
        // a sum of steps that should be 0 shows the rounding of the steps
        if (std::fabs(v) < 1e-9 * std::fabs(dv)) v = 0;
        int digits = 3;
        if (dv != 0 && std::isfinite(dv))
            digits = std::clamp(int(std::ceil(std::log10(big / std::fabs(dv)))) + 1, 2, 15);
        std::snprintf(text, sizeof text, "%.*G", digits, v);
    }
    return text;
}

namespace {

// n numbers from u0 to u1 centred on n points from A to B (rownumber3d).
void labelaxis3d(const double A[3], const double B[3], const double D[3], const double T[3], double u0, double u1,
                 int n) {
    if (n < 1) return;
    double M[16];
    textframe(D, T, M);
    double dv = rowstep(u0, u1, n), step[3], P[3] = {A[0], A[1], A[2]};
    for (int k = 0; k < 3; ++k) step[k] = n > 1 ? (B[k] - A[k]) / (n - 1) : 0;
    double v = u0;
    for (int i = 1; i <= n; ++i) {
        std::string number = rownumber3d(v, u0, u1, n);
        const char *text = number.c_str();
        double hw, hh, at[3];
        halfsize(text, &hw, &hh);
        for (int k = 0; k < 3; ++k) at[k] = P[k] - hw * D[k] - hh * T[k];
        text3at(text, at, M);
        v += dv;
        for (int k = 0; k < 3; ++k) P[k] += step[k];
    }
}

// n tic crosses of half-length h from A to B, across D in the directions T
// and D x T.
void ticaxis3d(const double A[3], const double B[3], const double D[3], const double T0[3], double h, int n) {
    if (n < 1) return;
    double W[3] = {D[1] * T0[2] - D[2] * T0[1], D[2] * T0[0] - D[0] * T0[2], D[0] * T0[1] - D[1] * T0[0]};
    double T[3], step[3], P[3] = {A[0], A[1], A[2]};
    for (int k = 0; k < 3; ++k) {
        T[k] = h * T0[k];
        W[k] *= h;
        step[k] = n > 1 ? (B[k] - A[k]) / (n - 1) : 0;
    }
    for (int i = 1; i <= n; ++i) {
        trazio::DMOVE3(P[0] - T[0], P[1] - T[1], P[2] - T[2]);
        trazio::DDRAW3(P[0] + T[0], P[1] + T[1], P[2] + T[2]);
        trazio::DMOVE3(P[0] - W[0], P[1] - W[1], P[2] - W[2]);
        trazio::DDRAW3(P[0] + W[0], P[1] + W[1], P[2] + W[2]);
        for (int k = 0; k < 3; ++k) P[k] += step[k];
    }
}

// One 3D text placed by code: left by code / 3 half widths, down by
// code % 3 half heights (4 centres it on P).
void DTEXT3(const char *text, const double P[3], const double D[3], const double T[3], int code) {
    double M[16], hw, hh, at[3];
    textframe(D, T, M);
    halfsize(text, &hw, &hh);
    for (int k = 0; k < 3; ++k) at[k] = P[k] - (code / 3) * hw * D[k] - (code % 3) * hh * T[k];
    text3at(text, at, M);
}

// A line of numbers along axis a from lo to hi at coordinate ao of the other
// axis o and at of the third, written on side s: its ends A and B, baseline
// D and up direction T (towards the far side along o).
struct numberline {
    double A[3], B[3], D[3] = {0, 0, 0}, T[3] = {0, 0, 0};
    numberline(const double hi[3], const double lo[3], const double d[3], int a, int o, int s, double ao, double at) {
        int t = 3 - a - o;
        A[a] = lo[a];
        B[a] = hi[a];
        A[o] = B[o] = ao;
        A[t] = B[t] = at;
        D[a] = s * sg(d[a]);
        T[o] = -sg(d[o]);
    }
};

// Numbers (and tics) of axis a along the line through the axes origin,
// moved towards the eye along the other axis o.
void labelaxes(const w3drec *v, const double hi[3], const double lo[3], const double o3[3], const double eps[3],
               const double d[3], int a, int o, int s) {
    numberline L(hi, lo, d, a, o, s, o3[o] + sg(d[o]) * eps[o], o3[3 - a - o]);
    double *A = L.A, *B = L.B, *D = L.D, *T = L.T;
    ourdcolor(v->axesnumcolor);
    labelaxis3d(A, B, D, T, v->axisrangemin[a], v->axisrangemax[a], v->ntics);
    if (v->switches & W3TICS) {
        ourdcolor(v->ticcolor);
        A[o] = B[o] = o3[o];
        ticaxis3d(A, B, D, T, eps[a] / 2, v->ntics);
    }
}

}  // namespace

void axesnum(const w3drec *v) {
    if (v->ntics < 2) return;
    double hi[3] = {v->boxmax[0], v->boxmax[1], v->boxmax[2]}, lo[3] = {v->boxmin[0], v->boxmin[1], v->boxmin[2]};
    double eps[3];
    for (int k = 0; k < 3; ++k) eps[k] = 0.05 / v->scale[k];
    double far[3], near[3], d[3];
    int16_t order[3];
    findboxpos(hi, lo, far, near, d, order);
    trazio::DTSCALE(0.03);
    const int a[3] = {order[0], order[1], order[2]}, o[3] = {order[2], order[2], order[1]}, side[3] = {-1, 1, -1};
    for (int k = 0; k < 3; ++k)
        if (v->switches & (W3XNUM << a[k])) labelaxes(v, hi, lo, v->axesorigin, eps, d, a[k], o[k], side[k]);
}

void labelbox(const w3drec *v, const double hi[3], const double lo[3], const double far[3], const double near[3],
              const double d[3], int a, int o, int s) {
    numberline L(hi, lo, d, a, o, s, near[o] + 0.1 * d[o], far[3 - a - o]);
    double *A = L.A, *B = L.B, *D = L.D, *T = L.T;
    ourdcolor(v->boxnumcolor);
    if (v->switches & W3BOXNUM) labelaxis3d(A, B, D, T, v->boxnummin[a], v->boxnummax[a], v->nboxnum);
    if ((v->switches & W3BOXTITLE) && v->axistitle[a]) {
        ourdcolor(v->boxtitlecolor);
        A[o] += 0.1 * d[o];
        A[a] = (A[a] + B[a]) / 2;
        DTEXT3(v->axistitle[a], A, D, T, 4);
    }
}

}  // namespace tavo
