"Chi-square tests and kappa of counts at 1E200 and 1E-170: the squares of the cells' differences are taken over their expected counts, so X2 scales with the counts where the square itself would leave the doubles (each row follows its true value)"
STATPSW = 0
D = LIST(10, 20, 30, 40)
E = LIST(20, 25, 25, 30)
"CHISQ1T without correction: X2 = 100/20 + 25/25 + 25/25 + 100/30 = 10.333333333333, 4 degrees of freedom; times 1E200: 1.0333333333333E201, P 0; times 1E-170: 1.0333333333333E-169, P 1 (X2 printed divided by the scale)"
X = CHISQ1T(D, E, 0, E, 0); XB = CHISQ1T(D*1E200, E*1E200, 0, E*1E200, 0); XS = CHISQ1T(D*1E-170, E*1E-170, 0, E*1E-170, 0)
X' &' (XB(1)/1E200 &' XB(2) &' XB(3)) &' (XS(1)/1E-170 &' XS(2) &' XS(3))
"CHISQ2T: equal totals (r = 1), X2 = sum (|d1 - d2| - 1/2)^2/(d1 + d2) = 5.1158008658009; times 1E200 the correction vanishes: 100/30 + 25/45 + 25/55 + 100/70 = 5.772005772006 times 1E200 (printed divided by it), P 0; times 1E-170 the correction takes every difference: 0, P 1"
X = CHISQ2T(D, E); XB = CHISQ2T(D*1E200, E*1E200)
X' &' (XB(1)/1E200 &' XB(2) &' XB(3)) &' CHISQ2T(D*1E-170, E*1E-170)'
"CHISQFT of a uniform law on edges 0 .. 4, counts 10, 20, 30, 40 against 25 each, without correction: X2 = (225 + 25 + 25 + 225)/25 = 20; times 1E200: 2E201 (printed divided by 1E200), P 0; times 1E-170: 2E-169, P 1"
FUNCTION FU(X) = X/4
B = LIST(0, 1, 2, 3, 4); C = LIST(10, 20, 30, 40, 0)
X = CHISQFT(B &' C, FU, 1, 0); XB = CHISQFT(B &' C*1E200, FU, 1, 0); XS = CHISQFT(B &' C*1E-170, FU, 1, 0)
X' &' (XB(1)/1E200 &' XB(2) &' XB(3)) &' (XS(1)/1E-170 &' XS(2) &' XS(3))
"KAPPA: proportions of the table, which no scale of the counts moves: kappa 0.54620976116303; its standard error sqrt(Po (1 - Po)/((1 - Pe)^2 n)) = 0.079017333591317 divided by the root of the scale (7.9017333591317E-102 at 1E200, 7.9017333591317E83 at 1E-170), so that P(z > kappa/se) is 1 at 1E200 and 0.5 at 1E-170"
T = SHAPE(3, 3, LIST(20, 5, 3, 4, 15, 6, 2, 3, 18))
KAPPA(T)' &' KAPPA(T*1E200)' &' KAPPA(T*1E-170)'
"CNTAB1 with an absent cell (-1): its term is 1/4 over the expected count, which grows as the counts fall: X2 = 14.108147881188, V = 0.34874340781296, CC = 0.44232636997076 as given; 1.7142341466629E201, 0.38442009019666, 0.47763122290769 at 1E200; 3.2222222222222E169, 5.2704627669473E168, 1 at 1E-170 (mpmath, the same sums)"
T = SHAPE(3, 3, LIST(20, 5, 3, 4, 15, 6, 2, 3, -1))
TB = T*1E200; TB(3, 3) = -1; TS = T*1E-170; TS(3, 3) = -1
X = CNTAB1(T, -1); XB = CNTAB1(TB, -1); XS = CNTAB1(TS, -1)
X' &' (XB(1)/1E200 &' XB(2) &' XB(3) &' XB(4) &' XB(5)) &' (XS(1)/1E169 &' XS(2) &' XS(3) &' XS(4)/1E168 &' XS(5))
