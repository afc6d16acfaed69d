"Every kind of object that a do-file can make goes into a workspace file and comes back as it was."
A = 5
B = "hi"
E = ""
M = (1:3)' & (4:6)'
S(2,3) = "x"
S(1,1) = "first"
FUNCTION F(X) = 3.14159265358979*X
FUNCTION G(X,Y) = IF X < Y THEN X^(-2) ELSE 0.30000000000000004*Y
INITIAL Y(0) = 1
SAVE A, B
SAVE M, S, E, F, G, Y IN "all"
V = F(1) - 3.14159265358979
DELETE A, B, E, M, S, F, G, Y
TYPE A, F
USE A
USE "all"
TYPE A, B, E, M, S, F, G, Y
TYPE F(1) - 3.14159265358979 - V, G(3, 2), G(1, 2)
"a file name from a string variable, and the default directory"
N = "all"
DELETE M, S, E, F, G, Y
USE N
TYPE M
