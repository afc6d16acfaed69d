"values of derivative functions at the points where their rules are decided"
FUNCTION F(X) = X^2
TYPE F'X(3), F''X(3)
FUNCTION LB(B) = LOG(8, B)
TYPE LB'B(2)
FUNCTION L2(X) = LOG2(X)
TYPE L2'X(2)
FUNCTION L10(X) = LOG10(X)
TYPE L10'X(10)
FUNCTION CD(X) = COSD(X)
TYPE CD'X(90)
FUNCTION SD(X) = SIND(X)
TYPE SD'X(0)
"a step: 0 between its jumps, u' at them"
FUNCTION FL(X) = FLOOR(X)
TYPE FL'X(2.5), FL'X(3)
FUNCTION M(X) = MOD(2*X, 3)
TYPE M'X(1.5), M'X(1)
FUNCTION ATY(Y) = ATAN2(Y, 5)
TYPE ATY'Y(2), 5/(2^2 + 25)
"a tie of MAX takes the rest's derivative"
FUNCTION MX(X) = MAX(X, 2)
TYPE MX'X(2), MX'X(3)
"TYPEOUT prints the derivative's argument"
FUNCTION T(X) = TYPEOUT(X^2)
TYPE T'X(3)
"a derivative the user defines is used as it stands"
FUNCTION G(X) = X^2
FUNCTION G'X(X) = 7
FUNCTION H(X) = G(X) + X
TYPE H'X(1)
