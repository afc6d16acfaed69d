"Special functions next to 0 and beyond the doubles (references: mpmath 1.3 at 30 digits): a value beyond them is MAXPOS with its sign after an overflow report, one that fits comes without a report"
"Kelvin derivatives of order 3 next to 0: ker_3'(x) ~ -24 cos(pi/4)/x^4 = -1.7E1241 and kei_3'(x) ~ 24 sin(pi/4)/x^4 at 1E-310 (a subnormal x): -MAXPOS and +MAXPOS after the report, as at 1E-200 and 1E-100; ker_2(0+) = 1/2, kei_2(1E-310) ~ 2/x^2 = 2E620: +MAXPOS"
KERD(1E-310, 3)
KEID(1E-310, 3)
KERD(1E-200, 3)
KEID(1E-100, 3)
KER(1E-310, 2)
KEI(1E-310, 2)
"Ritchie's function next to 0 is -(EULER + 2 ln |x|)/2 + sqrt(pi) x: 690.48692 at 1E-300 and -1E-300 (x^2 below the doubles), 368.12501 at 1E-160, 45.763094 at 1E-20, 0.96356046 at 0.5"
RITCHIE(1E-300)
RITCHIE(-1E-300)
RITCHIE(1E-160)
RITCHIE(1E-20)
RITCHIE(0.5)
"the complex Fresnel integral F(x) = (ERFI(SQRT(x)) - i)/SQRT(2) on the real axis: 2.2632567E304 at 705 and 2.4697142E307 at 712 (the imaginary part -0.70710678), no report; at 1000, 2.5E432: (+MAXPOS, -0.70710678) after the report"
CFRESNEL(LIST(705, 0)')
CFRESNEL(LIST(712, 0)')
CFRESNEL(LIST(1000, 0)')
