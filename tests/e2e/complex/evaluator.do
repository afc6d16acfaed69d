"complex arguments: one number per row of a 2-column matrix"
MFORMAT = "10 1 3 0 6 1 1 1"
P = 3.141592653589793
Z = LIST(0, P)'
EXP(Z)
EXP(LIST(0, P))
Z3 = LIST(0, 1, -1) &' LIST(1, 0, 0.5)
EXP(Z3)
LOG(Z3)
SQRT(LIST(3, -4)')
CPOW(LIST(3, -4)', 0.5)
CNEG(2)
CONJG(Z3)
A = LIST(1, 2) &' LIST(3, 4)
W = LIST(2, 0) &' LIST(1, 1)
CPOW(A, W)
CPOW(LIST(1, 2)', 2)
CRECTPOL(LIST(-1, 0)')
CPOLRECT(LIST(2, P/2)')
CFRESNEL(LIST(0, P/2)')
GAMMA(LIST(1, 1)' & LIST(0.5, 0)' & LIST(-2.5, 0)')
LOGGAMMA(LIST(-2.5, 0)')
CPSI(LIST(1, 1)' & LIST(1, 0)')
CPSI(1)
ERF(LIST(1, 0)' & LIST(0.5, 3)')
ERFC(LIST(6.5, 0)')
EXPINT(LIST(1, 0)' & LIST(-50, 0)')
DILOG(LIST(2, 0)' & LIST(0.5, 0)' & LIST(0, 0)')
"Abramowitz functions of complex arguments, of a real order"
ABRAM(LIST(1, 0.5)' & LIST(2, -1)', 2)
ABRAM(LIST(20, 3)', 1)
"the logarithm of 0 warns for its row and gives 0"
LOG(LIST(0, 1) &' LIST(0, 0))
