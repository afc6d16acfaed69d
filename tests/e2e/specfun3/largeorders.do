"The special functions at large orders and arguments answer at once: each"
"of these ran for minutes and ignored the signals"
"Weber's E of an even order far beyond x: 2x/(pi (nu^2 - x^2)) and a little"
TYPE WEBER(1E9, 10)
"and 6.37E-14 here, where the quadrature over [0, pi] gave 1.06E-14 in 2.4 s"
TYPE WEBER(1E7, 10)
"Anger's J of an even order is Bessel's J, below the doubles"
TYPE ANGER(-2147483648, 20)
"about the turning point nu = x, and a little beyond it"
TYPE ANGER(1E9 + 0.5, 1E9), WEBER(1E9 + 0.5, 1E9)
TYPE ANGER(1E9 + 0.5, 1E9 - 5000), WEBER(1E9 + 0.5, 1E9 - 5000)
"U of a polynomial of degree near 1E9, or of 1E9 steps of the recurrence in"
"A, lies far beyond the doubles: refused"
TYPE CHUDER(1, 1E9, -1000)
TYPE WHITW(1E6, 2.5, -1000)
Z = LIST(-1E9) &' LIST(0)
TYPE CHU(Z, Z, Z)
ZA = LIST(-1E9) &' LIST(1)
ZB = LIST(0.5) &' LIST(-1E9)
TYPE CHU(ZA, ZB, LIST(2147483648) &' LIST(2147483648))
"the real U's series of a billion terms: refused"
TYPE CHU(-0.5, 1E9, 1)
"U of a moderate polynomial as before"
TYPE CHU(-3, 2, 1.5), WHITW(3.5, 0, 1)
