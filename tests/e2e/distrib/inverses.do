"quantiles and inverses by the inverter, and the power solvers"
NFORMAT = "-1 12 0 0 2 0"
CHISQI(0.95, 1)
CHISQI(0.95)
STUTI1(0.975, 10)
STUTI1(1E-5, 1)
ASTUTI1(0.95, 10)
QFI1(0.95, 2, 10)
QFI1(0.95)
"in a parameter: to single precision; out of range: the largest number"
CHISQI2(CHISQF(3, 4.5), 3)
CHISQI3(CHISQF(3, 2) + 0.05, 3, 2)
STUTI2(0.9, 0)
"BETAI takes what BETAF takes"
BETAI(0.5, 2)
BETAI(0.5, 2, 2, 0, 1, 3)
GAMMAI(0.5, 1)
"power: no effect leaves 1 - alpha"
QFB(0.05, 20, 1, 1)
STUTFB(0.05, 20, 1, 1)
STUTFN(0.05, 0.2, 1, 1)
CHISQFD(0.05, CHISQFB(0.05, 10, 0.3), 10)
QFN(0.05, 0.2, 1, 1)
