"assignment, expressions and TYPE"
X = 2*3
TYPE X
X
Y = -X^2 + 1
Y
M = (1:3)' & (4:6)'
M
M(3, 4) = 9
M
M ROW 1 = 0
M COL 2
S = "ab" + "cd"
S
S = S ^ 2
TYPE S
T(2, 2) = "x"
T
NFORMAT = "3 2 6 3 0 0"
TYPE X, Y
NFORMAT = "-1 8 0 0 2 0"
R = 1:5
R'
