"Solutions, inverses, factors and transforms of data near the ends of the doubles: a value beyond the doubles gives MAXPOS with its sign after an overflow report, never a Zero Divide by Zero; one that fits comes without a report"
"the inverse of diag(1E-310, -1E-310) is diag(1E310, -1E310): MAXPOS, -MAXPOS, zeros off the diagonal, one overflow report"
INV(SHAPE(2, 2, LIST(1E-310, 0, 0, -1E-310)))
"with 1 above the diagonal of diag(1E-310, 1E-310, 1E-310): the inverse has 1E310 on the diagonal and -1E620 in row 1, columns 2 and 3: MAXPOS, -MAXPOS after one overflow report"
INV(SHAPE(3, 3, LIST(1E-310, 1, 1, 0, 1E-310, 0, 0, 0, 1E-310)))
"1.7E308 ((1, 1), (-1, 1)) has the inverse ((1, -1), (1, 1))/3.4E308 = 0.29411765E-308 (-0.29411765E-308), as 1.7 ((1, 1), (-1, 1)) has it times 1E-308, no report"
INV(SHAPE(2, 2, LIST(1.7, 1.7, -1.7, 1.7)))
INV(SHAPE(2, 2, LIST(1.7E308, 1.7E308, -1.7E308, 1.7E308)))
"x of diag(1E-310, 1E-310) x = (1, -1): (1E310, -1E310), MAXPOS and -MAXPOS after one overflow report"
LINEQ(SHAPE(2, 2, LIST(1E-310, 0, 0, 1E-310)), LIST(1, -1))
"diag(1, 1E-310) x = (1, 1): (1, 1E310), 1 and MAXPOS after the report"
LINEQ(SHAPE(2, 2, LIST(1, 0, 0, 1E-310)), LIST(1, 1))
"the 3 by 3 matrix above with b = (0, 1, -1): x3 = -1E310, x2 = 1E310, x1 = (0 - x2 - x3)/1E-310 = 0: 0, MAXPOS, -MAXPOS after the report"
LINEQ(SHAPE(3, 3, LIST(1E-310, 1, 1, 0, 1E-310, 0, 0, 0, 1E-310)), LIST(0, 1, -1))
"with rows exchanged: A = ((1E-310, 0, 0), (1E-310, 1E-310, 1), (0, 1, 0)) has the inverse ((1E310, 0, 0), (0, 0, 1), (-1, 1, -1E-310)); A x = (1, 2, 3) gives (1E310, 3, 1 - 3E-310) and A x = (1, 0, 0) gives (1E310, 0, -1): MAXPOS in row 1 after one overflow report, the rest as they are"
A = SHAPE(3, 3, LIST(1E-310, 0, 0, 1E-310, 1E-310, 1, 0, 1, 0))
INV(A)
LINEQ(A, LIST(1, 2, 3))
LINEQ(A, LIST(1, 2, 3) &' LIST(1, 0, 0))
"1.7E308 ((1, 1), (-1, 1)) x = (1.7E308, 0): x = (0.5, 0.5), no report"
LINEQ(SHAPE(2, 2, LIST(1.7E308, 1.7E308, -1.7E308, 1.7E308)), LIST(1.7E308, 0))
"QRFAC of 1E308 ((1, 0), (1, 0)): Q the rotation by 45 degrees (.70710678, -.70710678; .70710678, .70710678) as for ((1, 0), (1, 0)), R(1, 1) = 1.4142136E308, no report; of 1.7E308 ((1, 0), (1, 0)): R(1, 1) = 2.4E308, +MAXPOS after the report, Q the same"
QRFAC(SHAPE(2, 2, LIST(1, 0, 1, 0)))
QRFAC(SHAPE(2, 2, LIST(1, 0, 1, 0))*1E308)
QRFAC(SHAPE(2, 2, LIST(1, 0, 1, 0))*1.7E308)
"QRFAC of 1E308 ((1, 1), (0, 0)): Q the identity, R's first row 1E308, 1E308, no report"
QRFAC(SHAPE(2, 2, LIST(1, 1, 0, 0))*1E308)
"QRFAC of 1E307 ((1, 2), (-1, 1), (1, 0)): Q as for the matrix unscaled, R = ((1.7320508, .57735027), (0, 2.1602469)) times 1E307, no report"
QRFAC(SHAPE(3, 2, LIST(1, 2, -1, 1, 1, 0)))
QRFAC(SHAPE(3, 2, LIST(1, 2, -1, 1, 1, 0))*1E307)
"DFT of 1E308 (1, 1, 0, 0): 1E308 times the amplitudes of (1, 1, 0, 0), 0.5, .70710678, 0: 5E307, 7.0710678E307, 0, phases 0, -pi/4, pi/2, no report"
DFT(LIST(1, 1, 0, 0))
DFT(LIST(1E308, 1E308, 0, 0))
"DFT of 1.7E308 (1, 1, -1, -1): amplitude 1.7E308 sqrt(2) = 2.4E308 at 0.25, +MAXPOS after the report, beside 1.4142136 for (1, 1, -1, -1); 0 at 0 and 0.5"
DFT(LIST(1.7E308, 1.7E308, -1.7E308, -1.7E308))
"CDFT of 1E308 (1, 1, 0, 0): 2.5E307 (1 + i), 5E307, 2.5E307 (1 - i) at -0.25, 0, 0.25 and 0 at -0.5, as 0.25 (1 + i), 0.5, 0.25 (1 - i) for (1, 1, 0, 0); no report"
CDFT(LIST(1E308, 1E308, 0, 0))
"IDFT of 1.7E308 (1, 1, 0, 0) + 0 i: 3.4E308 at t = 0, +MAXPOS after an overflow report alone, then 1.7E308 (1 + i), 0, 1.7E308 (1 - i)"
IDFT(LIST(1.7E308, 1.7E308, 0, 0) &' LIST(0, 0, 0, 0))
