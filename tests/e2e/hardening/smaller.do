"the reports of floating-point errors stop at MATHEX, also after 65,536 errors (they started again)"
MATHEX = 2
Y = 1 / (0 ^^ 70000)
