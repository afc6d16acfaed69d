"MATHEX is a count of reports: a negative MATHEX reports every error, 0 none"
MATHEX = -1
Y = 1 / (0 ^^ 4)
MATHEX = -2
Y = 1 / (0 ^^ 4)
MATHEX = 0
Y = 1 / (0 ^^ 4)
MATHEX = 2
Y = 1 / (0 ^^ 4)
