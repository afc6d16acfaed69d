"Values beyond the doubles: the largest number with the value's sign, after one overflow report"
BER(1200, 0)
BEI(-1200, 1)
EXPINT(800)
SINHINT(-800)
BESSJ(1E-300, -300.5)
BESSJ(1E-300, -301.5)
CHU(-300, 1, 1E5)
WHITM(1, 1, 2000)
"Values inside the doubles whose factors lie beyond them"
BER(1000, 0)
CHM(2.5, 3, -800)
WHITM(1, 1, 800)
WHITMDER(1, 1, 800)
"Values below the doubles: 0, and no report of a 0/0 the statement did not make"
BESSJ(1E-300, 300)
"Kelvin functions of an order beyond 10000 warn and give 0, as the Bessel functions do"
BER(1, 40000)
"Struve functions of a large imaginary argument and K of a half-odd order next to 0"
STRUVEL(1000, 0)
STRUVEL(705, 0)
STRUVEH(LIST(0, 1000)', 0)
BESSK(LIST(1E-300, 1E-300)', 5.5)
"Whittaker's W and Tricomi's U next to 0"
WHITW(1, 1, 1E-300)
WHITWDER(1, 1, 1E-300)
CHU(-1.5, -1, 1E-300)
"I on the positive axis is real, J on the imaginary axis lies on its ray"
BESSI(LIST(800, 0)', 3)
BESSJ(LIST(0, 800)', 3)
"Euler polynomials whose Bernoulli parts lie beyond the doubles"
EULPOL(1000, 200)
EULPOL(-1000, 201)
"Tricomi's U next to 0 with B above 1"
CHU(2, 2, 1E-300)
CHUDER(1, 1, 1E-300)
CHU(0.5, 3, 1E-300)
