"Complex values at the ends of the range"
NFORMAT = "-1 16 0 0 2 0"
"1.0987E100 + 4.551E99 i, 1.0987E-85 + 4.551E-86 i, 2E-80 - 1E-80 i with Im >= 0"
SQRT(LIST(1E200, 1E200)')
SQRT(LIST(1E-170, 1E-170)')
SQRT(LIST(3E-160, -4E-160)')
"modulus 1.414E200"
CRECTPOL(LIST(1E200, 1E200)')
"1E200 (-0.5 +- 0.8660254 i), +-1E300 i"
ZROOT(LIST(0, 1, 2) &' LIST(1E200, 1, 1E-200))
ZROOT(LIST(0, 2) &' LIST(1E300, 1E-300))
PROOT(LIST(1E-200, 1, 1E200))
"0.0760806 - 3.92E-4 i"
CHU(LIST(0.5, 0.001)', LIST(-170, 0)', LIST(2, 0)')
"Li2(1 - z): 1.6449340668 - 3.924E-168 i; MAXPOS with its sign, the other part 0"
DILOG(LIST(0, 1E-170)')
ABRAM(LIST(1, 0)', 400)
STRUVEH(LIST(1E-200, 0)', -3)
"a root beyond the doubles is refused"
ZROOT(LIST(0, 1) &' LIST(1E300, 1E-300))
