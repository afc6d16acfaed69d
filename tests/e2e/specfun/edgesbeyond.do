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
"Whittaker's W of large parameters (mpmath whitw): each check prints 1 when the relative error is below 1E-13 (3.4E-14 at most, measured): W(100, 0.3, 1000) = 1.0920690530835714E78, W(0, 40, 1E-3) = 2.1997827759080106E188, W(-40.5, 2.3, 7) = 3.3071978623851302E-63, W(50, 1.2, 20) = 1.9768212410862109E63, W(35, 0.25, 300) = 3.8746563061132499E19"
(ABS(WHITW(100, 0.3, 1000)/1.0920690530835714E78 - 1) < 1E-13)
(ABS(WHITW(0, 40, 1E-3)/2.1997827759080106E188 - 1) < 1E-13)
(ABS(WHITW(-40.5, 2.3, 7)/3.3071978623851302E-63 - 1) < 1E-13)
(ABS(WHITW(50, 1.2, 20)/1.9768212410862109E63 - 1) < 1E-13)
(ABS(WHITW(35, 0.25, 300)/3.8746563061132499E19 - 1) < 1E-13)
"and beyond the doubles: W(200, 0.3, 1000) = 1.011E360, W(0, 200, 1E-10) = 2.87E2487, W(0, 200, 1E-2) = 2.87E891 and W(100 + 0.5i, 0.3, 1000) = (-9.120348531E77, 5.993443572E77) in range: +MAXPOS after the overflow report, and the complex value"
WHITW(200, 0.3, 1000)
WHITW(0, 200, 1E-10)
WHITW(0, 200, 1E-2)
WHITW(LIST(200, 0)', LIST(0.3, 0)', LIST(1000, 0)')
WHITW(LIST(100, 0.5)', LIST(0.3, 0)', LIST(1000, 2)')
