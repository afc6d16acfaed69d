"Whittaker's W of large |MU| (the integral in mpmath, tests/specfun/data/confluentfar_ref.txt): W(0.3, -10, 1) = 2.1512042E11 and W(0.3, -100, 1) = 1.6849356E216; from |MU| about 150 at X = 1 W lies beyond the doubles (W(0.3, -1E10, 1) = 1.25E101677655092): +MAXPOS after the overflow report, for either sign of MU (it was 1.09E308 after the report at MU = -1E20, and 0 without a word at -1E200 and -1E300)"
WHITW(0.3, -10, 1)
WHITW(0.3, -100, 1)
WHITW(0.3, -1E10, 1)
WHITW(0.3, -1E20, 1)
WHITW(0.3, 1E20, 1)
WHITW(0.3, -1E200, 1)
WHITW(0.3, -1E300, 1)
"within the doubles, where X is near 1.3255 |MU| (each check prints 1 when the relative error is below 1E-13): W(-1000, 1E6, 1309608.6504341702) = 1.0000001122382868 (was 3E-3 off), W(-1000, 1E8, 132527645.27613066) = 1.000000011314455 (was 6.9), W(0.017112779765115348, 1E16, 13254868386983632) = 1.0000000000000004 (was 0 after three reports), W' of the second -0.90518930038730107 (was -6.29)"
(ABS(WHITW(-1000, 1E6, 1309608.6504341702)/1.0000001122382868 - 1) < 1E-13)
(ABS(WHITW(-1000, 1E8, 132527645.27613066)/1.000000011314455 - 1) < 1E-13)
(ABS(WHITW(0.017112779765115348, 1E16, 13254868386983632)/1.0000000000000004 - 1) < 1E-13)
(ABS(WHITWDER(-1000, 1E8, 132527645.27613066)/-0.90518930038730107 - 1) < 1E-13)
"and an ordinary point of |MU| 1000: W(0.5, 1000, 1325) = 49.828698685981082 (the integral at 80 digits; it was 0 after a report of an overflow in exp)"
(ABS(WHITW(0.5, 1000, 1325)/49.828698685981082 - 1) < 1E-13)
"W' beyond the doubles: -MAXPOS after one report (WHITWDER(-1, 100, 1E-3) = -1.32E517 reported its overflow twice and gave 8.99E307, WHITWDER(-1000, 1E20, 1) three times and gave +MAXPOS)"
WHITWDER(-1, 100, 1E-3)
WHITWDER(-1000, 1E20, 1)
"U and U' at A = 1/2 + MU - K, B = 1 + 2 MU take the same route: U(1001000.5, 2000001, 1205.0685685609465) = 1.000000042287941 (was 3E-2 off), U'(100001000.5, 200000001, 12129.863214154502) = -16487.727340401521 (was -142689.7); U(-2899.5, -5999, 1) = 3.57E10584, +MAXPOS after the report (was 0 without a word), and U(1E20, 2E20, 1) after the report CHU's others give"
(ABS(CHU(1001000.5, 2000001, 1205.0685685609465)/1.000000042287941 - 1) < 1E-13)
(ABS(CHUDER(100001000.5, 200000001, 12129.863214154502)/-16487.727340401521 - 1) < 1E-13)
CHU(-2899.5, -5999, 1)
CHU(1E20, 2E20, 1)
"where the rounding of terms of the size of MU may leave more than 1E-6 (|MU| from about 1E23; W is then finite only at a few doubles X), the value with its doubt: W(-709958.1977752228, 1E24, 1325486838698363000000000) = 1.0000000054758748"
WHITW(-709958.1977752228, 1E24, 1325486838698363000000000)
"A positive beside a large B (tests/specfun/data/chulargeb_ref.txt): U(1, 1E16, 1E16) = 1.2533141239821671E-8 (was 4.61E-9), U(50, 1E10, 1E10) = 1.7071898424669749E-282 (was 1.5E-9 off); and 1 + A - B formed once: U(-1E16, -1E16, 1) and U(-1E16, -1E16, 0) lie beyond the doubles (they were 1 and 0)"
(ABS(CHU(1, 1E16, 1E16)/1.2533141239821671E-8 - 1) < 1E-13)
(ABS(CHU(50, 1E10, 1E10)/1.7071898424669749E-282 - 1) < 1E-13)
CHU(-1E16, -1E16, 1)
CHU(-1E16, -1E16, 0)
"U(A, B, 0) = GAMMA(1 - B)/GAMMA(1 + A - B) for B < 1, the ratio through the logarithms once GAMMA(1 - B) leaves the doubles (mpmath): U(10, -200, 0) = 7.4525693E-24 (was 0 after GAMMA's warning), U(-200.5, -200, 0) = 4.4495255E374 and U(-300.5, -171, 0) = -1.7284720E525, MAXPOS with the sign after the report (the first was 1.01E308 after GAMMA's warning), U(5, -170.5, 0) = 6.3617228E-12 just below"
CHU(10, -200, 0)
CHU(-200.5, -200, 0)
CHU(-300.5, -171, 0)
CHU(5, -170.5, 0)
