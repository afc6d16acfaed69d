"Spence's integral is Li2(x); DILOG(x) is Li2(1 - x)"
TYPE SPENCE(0.5), SPENCE(1), SPENCE(-1), SPENCE(3), DILOG(0.5), DILOG(0), DILOG(1), DILOG(4)
DILOG(-1)
"Dawson's and Ritchie's functions"
TYPE DAWSON(0.5), DAWSON(-2), DAWSON(1E4), RITCHIE(0.5)
RITCHIE(0)
D = DAWSON ON LIST(0, 1, 4)
TYPE D
"repeated integrals of erfc; HHF(x, n) is i^n erfc(x/sqrt 2)"
TYPE IERFC(0.5, 2), IERFC(2, 3), IERFC(-1, 0), IERFC(-1, -1), HHF(1, 2), HHF(-1, 0)
IERFC(-1, 2)
HHF(1, -3)
"2F1(a, b; c; x): GHGEOF(a, b, c, x)"
TYPE GHGEOF(1, 1, 2, 0.5), GHGEOF(0.5, 0.5, 1.5, 0.25)
GHGEOF(1, 1, 2, 1.5)
"A or B a whole number -n <= 0: the polynomial of degree n, to the last place"
TYPE GHGEOF(-40, 30, 1, 0.3), GHGEOF(-40, 2.5, 0.5, 0.49), GHGEOF(-40, 1, 1, 0.49), GHGEOF(-15, 10, 5, 0.5)
TYPE GHGEOF(-41, 1, 1, 0.5), GHGEOF(2.5, -40, 0.5, 0.49), GHGEOF(-150, 151, 1, 0.37), GHGEOF(-3, 2.5, -3, 0.4)
GHGEOF(-4, 2.5, -3, 0.4)
"beyond the work of the sum: the size of the loss"
GHGEOF(-17400, 17401, 1, 0.3)
GHGEOF(-20000, 20001, 1, 0.3)
"Sievert integral S(x, theta)"
TYPE SIEVERT(1, 1), SIEVERT(0, 0.7), SIEVERT(2, 0), SIEVERT(1, 1.5707963267948966)
SIEVERT(1, 1.6)
"Abramowitz functions F(n)(x)"
TYPE ABRAM(0, 1), ABRAM(0, 2), ABRAM(3, 1), ABRAM(2.9, 1), ABRAM(1, 4), ABRAM(10, 2)
ABRAM(1, 2.5)
ABRAM(-1, 1)
"zeta family"
TYPE ZETA(2), ZETA(1.01), ZETA(1.5), ZETA(0.1), ZETA(-0.5), ZETA(-1), ZETA(-2), ZETA(0)
ZETA(1)
TYPE ETA(1), ETA(2), LAMBDA(2), BETACAT(1), BETACAT(2), BETACAT(3), BETACAT(5)
ETA(2.5)
LAMBDA(1)
BETACAT(0.4)
TYPE CLAUSEN(1), CLAUSEN(3.141592653589793), DEBYE(1, 3), DEBYE(10, 3), DEBYE(0.1, 1)
CLAUSEN(3.2)
Z = ZETA ON LIST(0.5, 1.5, 2.5, 3.5)
TYPE Z
