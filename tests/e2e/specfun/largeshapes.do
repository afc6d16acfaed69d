"JGAMMA of large shapes: the value, or the largest number after an overflow report"
NFORMAT = "-1 12 0 0 2 0"
MATHEX = 0
JGAMMA(300, 140)
JGAMMA(150, 150)
JGAMMA(250, 170)
MATHEX = 3
JGAMMA(300, 200)
"beside the derivative of IGAMMA in its shape, as the differentiation forms it"
A = 140
(JGAMMA(300, A) / GAMMA(A)) - DIGAMMA(A)
