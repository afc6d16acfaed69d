"Data near the largest double whose statistics fit give them without a report; values beyond the doubles give MAXPOS with their sign after an overflow report"
"LINREG of y = 1E307 (Z + (0, 0.1, -0.1, 0)) on Z = 1..4: the table of y/1E307 (intercept 0.05, slope 0.98, errors 0.1161895, 0.0424264, t 0.43033148, 23.098822) times 1E307, t and p the same; X'Y's 29.9E307 and the sums of squares (SSE 0.018E614) lie beyond the doubles: MAXPOS after the reports"
Z = LIST(1, 2, 3, 4)
LINREG(Z + LIST(0, 0.1, -0.1, 0), Z, LIST(1))
LINREG(Z*1E307 + LIST(0, 1E306, -1E306, 0), Z, LIST(1))
"the same times 4E307, whose sum 4E308 leaves the doubles: intercept 2E306, slope 3.92E307, errors 4.64758E306, 1.69706E306, t and p as above"
LINREG(Z*4E307 + LIST(0, 4E306, -4E306, 0), Z, LIST(1))
"PEART of data near the largest double: (1, 2, 3, 4) 4E307 and (1, 3, 2, 4) 4.25E307 give R = 0.8, t = 1.8856181 (P 0.9, 0.1, 0.2) as the data near 1 do, no report; with -4E307, R = -0.8, t = -1.8856181"
PEART(LIST(1, 2, 3, 4)*4E307, LIST(1, 3, 2, 4)*4.25E307)
PEART(LIST(1, 2, 3, 4)*-4E307, LIST(1, 3, 2, 4)*4.25E307)
"(1, 2, 3, 4) 1E308 leaves the doubles in the product itself (MAXPOS from 2E308 on after the reports): the data are (1E308, MAXPOS, MAXPOS, MAXPOS) and (1.7E308, MAXPOS, MAXPOS, MAXPOS), whose R is 1, t MAXPOS"
PEART(LIST(1, 2, 3, 4)*1E308, LIST(1, 3, 2, 4)*1.7E308)
"LEVENET of M 1.8E307 (cells up to 1.62E308), its statistic free of the scale: w = 0.8672986, P 0.4524342, as for M, no report"
M = LIST(1, 2, 4, 7) &' LIST(2, 6, 3, 9) &' LIST(5, 1, 1, 2)
LEVENET(M)
LEVENET(M*1.8E307)
"TMT of (17, 16, 15, 16.5, 14) 1E307 tests the mean 0 as the data near 1 do: t = 29.154168, P .99999588, .412022E-5, .824043E-5, no report; the mean 1.57E308 prints in full"
TMT(LIST(17, 16, 15, 16.5, 14))
TMT(LIST(17, 16, 15, 16.5, 14)*1E307)
"POISREG of the counts C on X = 1..8 and on 1.7E307 X: the table of X (slope 0.22587205, error 0.11810509, over 1.7E307: 1.3287E-308, 6.947E-309, subnormal), intercept -0.45367965 and the p-values as for X; its Hessian on 1.7E307 X has -577.94 (1.7E307)^2 and -90 (1.7E307) beyond the doubles: MAXNEG after the report, -16 as for X"
X = LIST(1, 2, 3, 4, 5, 6, 7, 8)
C = LIST(1, 0, 2, 1, 3, 2, 4, 3)
POISREG(X &' C, LIST(1, 2))
POISREG((X*1.7E307) &' C, LIST(1, 2))
