"Orders past 32767 of the Hankel, Struve and Abramowitz functions (references: mpmath 1.3 at 30 digits): the order is an integer of any size up to the functions' bound"
"the Hankel functions of order 40000 at 1: J_40000(1), about 3E-178755, lies below the smallest double (0), Y_40000(1) = -2.6E178749 beyond the largest: H1 = (0, -MAXPOS) and H2 = (0, +MAXPOS) after the overflow report, real and complex"
HANKEL1(1, 40000)
HANKEL2(1, 40000)
HANKEL1(LIST(1, 0)', 40000)
HANKEL2(LIST(1, 0)', 40000)
"L_40000(1) = 8.5E-178758, H_40000(1) about the same, and the derivatives of both about 3E-178753: 0, with no warning"
STRUVEL(1, 40000)
STRUVEL(LIST(1, 0)', 40000)
STRUVEH(1, 40000)
STRUVED(1, 40000)
STRUVELD(1, 40000)
"past the bound of the order (1E6) the derivatives warn and give 0 (HANKEL1 and STRUVEL abandon the statement, last line)"
STRUVED(1, 2000000)
STRUVELD(1, -2000000)
"the derivative of H_-200 at 1000 and at 1E6: 0.0040859116 and 3.4549557E-4, without a report; at 1, 1.6E433: +MAXPOS after the overflow report"
STRUVED(1000, -200)
STRUVED(1E6, -200)
STRUVED(1, -200)
"the Abramowitz function F_n(0) = GAMMA((n + 1)/2)/2: F_10(0) = 26.171389, F_300(0) = 2.3305363E261 and F_300(1) = 2.1476759E261 in range; F_400(0) = 2.8E373 and F_40000(0) = 6.4E77334 beyond the doubles: +MAXPOS after the overflow report, real and complex"
ABRAM(0, 10)
ABRAM(0, 300)
ABRAM(1, 300)
ABRAM(0, 400)
ABRAM(0, 40000)
ABRAM(LIST(0, 0)', 40000)
"past the bound of the order (1E7) the warning and 0"
ABRAM(0, 20000000)
"an order past the bound of the complex Bessel functions (1E6) abandons the statement"
HANKEL1(1, 2000000)
