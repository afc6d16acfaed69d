"element-wise arithmetic: matrices of one shape, a scalar on either side, temporaries, ranges"
M = (1:3)' & (4:6)'
V = (1:3)'
P = M + 0.5
Q = 10 - M
D = M / 4
E = 2 / M
F = M *' M
G = M /' (M - 2)
H = -M
P
Q
D
E
F
G
H
"a temporary taken in place leaves its named operands as they were"
T = (M + 1) * 2 - M / 2
T
M
"overflow, divide by zero and zero by zero: repaired and reported in element order"
K = 1E300 * M
K2 = K *' K
K3 = -K - K
Z = M - M
ZZ = Z /' Z
ZD = M /' Z
K2
K3
ZZ
ZD
"1-by-1 matrices and vectors extend cyclically"
A1 = (5:5) - M
A2 = M + (5:5)
MX = M + V
N1 = M + (1:2)
A1
A2
MX
N1
"empty matrices"
E0 = SHAPE(0, 3, 0)
E1 = E0 + 1
E2 = E0 - E0
E3 = (7:7) *' E0
E1
E2
E3
"ranges: exact steps and steps that add their rounding"
R = (0:1:0.1)'
R2 = (-1:-2:-0.25)'
R3 = (1:3:!4)'
R
R2
R3
