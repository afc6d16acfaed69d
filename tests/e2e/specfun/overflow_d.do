"Values at the ends of the doubles: a value that fits is given, one beyond them is MAXPOS with its sign after one overflow report, one below them 0 (after an underflow report where the function reports it), and no 0/0 is reported that the statement did not make"
"Ai' and Bi' far right: Bi' > 0 beyond the doubles from 104.21, Ai' < 0 below the normal doubles from 104.12; just inside: -7.598e-308 and 9.031e287"
BAIRYD(1E22)
BAIRYD(3E22)
BAIRYD(1E210)
AIRYD(1E220)
AIRYD(104)
BAIRYD(100.5)
"QROMB of EXP over [700, 709]: e^709 - e^700 = 8.2173932E307; over [700, 710], 2.2E308, beyond"
FUNCTION E(X) = EXP(X)
QROMB(E, 700, 709)
QROMB(E, 700, 710)
"Kelvin functions beyond the doubles, with the sign of cos or sin of x/sqrt(2) + n pi/2 - pi/8 (+ pi/4 for the derivatives): -, +, -, -"
BER(1E9, 0)
BEI(1E10, 0)
BER(1E10, 2)
BERD(1E10, 0)
"the incomplete beta of two tiny shapes: 0.5, 0.5"
IBETA(0.5, 1E-200, 1E-200)
IBETA(0.5, 2E-308, 2E-308)
"I_20(1E-20), about 1E-420, below the doubles: 0 (no report)"
WARNSW = 1
BESSI(1E-20, 20)
WARNSW = 0
"i erfc below the doubles: 0 after the underflow report; the partial sum of 2F1(1, 1; 2; -1E300) (41 terms, x^41/42 the last): -MAXPOS"
IERFC(1E150, 1)
HHF(1E150, 1)
GHGEOF(1, 1, 2, -1E300)
"the integral of K0 to x < 0, whose terms leave the doubles: 0 after the overflow reports, no 0/0"
IBESSK0(-700)
IBESSK0(-1E15)
"the Jacobi zeta function of amplitudes below 2^53: -0.060046601, 0.017631193"
JZETA(1E15, 0.5)
JZETA(9E15, 0.5)
"the beta and F densities of two tiny shapes: 2E-200, 2.5E-201"
BETAD(0.5, 1E-200, 1E-200)
QFD(1, 1E-200, 1E-200)
"an order past the polynomials' 32767"
WARNSW = 1
LEGENDRE(0.5, 40000)
WARNSW = 0
"Euler and Bernoulli polynomials far from 1/2: 1E60, 1E75, 1E75; 1E300, -1E300; beyond: +, -, +"
EULPOL(1E20, 3)
EULPOL(1E15, 5)
BERPOL(1E15, 5)
EULPOL(1E60, 5)
BERPOL(-1E60, 5)
EULPOL(1E100, 5)
EULPOL(-1E100, 5)
BERPOL(1E100, 4)
"Dirichlet's beta past 1024: 1, 1; the Debye integral of order 40000: 1.4549629E-5, and beyond the doubles: +"
BETACAT(1025)
BETACAT(1100)
DEBYE(1, 40000)
DEBYE(3, 40000)
"complex coth next to 0: 1E170; -1E300 i; 5E159 - 5E159 i"
COTANH(LIST(1E-170, 0)')
COTANH(LIST(0, 1E-300)')
COTANH(LIST(1E-160, 1E-160)')
"C(1E8, 1E8 - 2) = 4999999950000000"
NFORMAT = "-1 16 0 0 2 0"
BINCOEF(1E8, 1E8 - 2)
