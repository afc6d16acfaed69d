"Complex BESSY past the order bound warns and gives 0, as BESSJ and the real BESSY do"
Z = LIST(1, 1)'
BESSY(Z, 20000)
BESSY(Z, 40000)
BESSJ(Z, 40000)
BESSY(1, 40000)
BESSY(Z, 10000.5)
"CHM at an integral b below -32767: the regularised value M/GAMMA(b)"
NFORMAT = "-1 12 0 0 2 0"
CHM(1, -40000, 1)
CHM(LIST(1, 0.5)', -40000, LIST(1, 0)')
CHM(LIST(3, 0)', -100000, LIST(1, 0)')
"beyond the doubles: the largest number with each part's sign after the overflow report"
CHM(LIST(1, 0.5)', -40000, LIST(1.5, 0.2)')
"a product of more than 1E7 factors is refused"
CHM(1, -2E7, 1)
