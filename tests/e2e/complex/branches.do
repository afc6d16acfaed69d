"principal values off the real axis, and the side each function takes on a cut"
MFORMAT = "10 1 3 0 6 1 1 1"
P = 3.141592653589793
ASIN(LIST(0.5, 0.5)')
ASIN(LIST(0.5, 0)' & LIST(0.5, 1E-9)')
ASIN(LIST(2, 0)' & LIST(-2, 0)')
ACOS(LIST(-2, 0)')
ACOSH(LIST(1, -1)' & LIST(-2, 0)')
ASINH(LIST(-1E9, 0)')
ATANH(LIST(2, 0)')
LOG(LIST(-1, 0)' & CONJG(LIST(-1, 0)'))
"Ei: the side of the zero's sign, the series (x < 40) and the fraction alike"
EXPINT(LIST(39, 0)' & LIST(40, 0)' & CONJG(LIST(40, 0)'))
"the tangents near their poles and zeros"
TAN(LIST(P/2, 0)')
TANH(LIST(0, P/2)')
COTANH(LIST(1E-7, 0)')
LOGGAMMA(LIST(-2.5, 0)' & LIST(-11.5, 0)')
"the inverse reciprocals on the real axis from above, as a point just above gives"
ASEC(LIST(0.5, 0)' & LIST(0.5, 1E-9)' & LIST(-0.5, 0)' & LIST(2, 0)')
ACOSEC(LIST(-0.5, 0)' & LIST(-0.5, 1E-9)' & LIST(0.5, 0)')
ACOTANH(LIST(0.5, 0)' & LIST(0.5, 1E-9)' & LIST(-0.5, 0)' & LIST(2, 0)')
ASECH(LIST(3, 0)' & LIST(3, 1E-9)' & LIST(-0.5, 0)' & LIST(-0.5, 1E-9)' & LIST(0.5, 0)')
