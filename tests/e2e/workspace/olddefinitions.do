"A file written before calls with too many arguments were refused holds F(X) = SIN(X, 2) and"
"INITIAL Y(0) = COS(1, 2): each is refused as USE runs it and its name left as it was; the"
"file's other definitions, before them and after, are read, and what follows the USE runs"
FUNCTION F(X) = 7
USE "older"; TYPE G(2)
TYPE F(1), G(3), H(0), K(1), A
TYPE Y
"A definition that calls a name which is a scalar by the time it is read back is refused the"
"same way, and Q, read with it, stays"
FUNCTION P(X) = X + 1
FUNCTION Q(X) = 2*X
FUNCTION R(X) = P(X)*3
SAVE R, Q IN "pair"
DELETE P, Q, R
P = 5
USE "pair"
TYPE Q(1)
