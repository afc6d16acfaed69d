"user functions, their derivatives by name, errors"
FUNCTION F(X) = X^3
FUNCTION F'X(X) = 3*X^2
F'X(2)
TYPE F'X
G = F'X + 0
G
Y = F(2) + F'X(3)
Y
FUNCTION H(X) = X
H'X(1)
