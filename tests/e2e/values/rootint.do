"ROOT where the function's values are below 1E-162, whose products underflow to 0: the sides of the root are told by the signs"
"S(X) = SQRT(X) by ROOT: 1E-100 for 1E-200, 1E-150 for 1E-300 (were 2.1E-50 and 1.8E-12)"
FUNCTION S(X) = ROOT(V, 0, 1, V*V - X)
S(1E-200)
(ABS(S(1E-200)/1E-100 - 1) < 1E-15)
S(1E-300)
(ABS(S(1E-300)/1E-150 - 1) < 1E-15)
"C (T^2 - 1/2) with C = 1E-170 and 1E-300: the root 1/SQRT(2) = 0.70710678118654752 (was no root found)"
C = 1E-170
FUNCTION R(Q) = ROOT(T, 0, 1, C*(T*T - 0.5))
R(0)
(ABS(R(0) - 0.7071067811865476) < 2E-16)
C = 1E-300
(ABS(R(0) - 0.7071067811865476) < 2E-16)
"INTEGRAL over spans short beside their distance from 0 (were 0 below 1E-5 of it); the exact integrals in the strings"
"1 over [X, X + 0.019]: 0.019 at X = 0, 2000 and -2000"
FUNCTION I1(X) = INTEGRAL(T, X, X + 0.019, 1)
I1(0)
I1(2000)
I1(-2000)
"T - X over [X, X + 1]: 0.5 at X = 0, 1E8 and 1E12; over [X, X - 1] 0.5 too"
FUNCTION I2(X, D) = INTEGRAL(T, X, X + D, T - X)
I2(0, 1)
I2(1E8, 1)
I2(1E12, 1)
I2(1E8, -1)
"EXP(-(T - X)) over [X, X + 1]: 1 - 1/e = 0.63212056 at X = 1E12"
FUNCTION I3(X) = INTEGRAL(T, X, X + 1, EXP(-(T - X)))
I3(1E12)
(ABS(I3(1E12)/(1 - EXP(-1)) - 1) < 1E-5)
"X over [5, 5.00001] (5.00001 is 5 + 9.999999999621423E-6 as a double): 5.000004999810711E-5"
FUNCTION I4(Q) = INTEGRAL(X, 5, 5.00001, X)
I4(0)
(ABS(I4(0)/5.000004999810711E-5 - 1) < 1E-9)
"INTEGRAL over spans down to 1E-300: X/2 over [0, X] and 1.5X over [X, 2X] (spans below 1E-101 never ended, 1E-80 to 1E-100 were 0.5% off)"
FUNCTION H0(X) = INTEGRAL(T, 0, X, T/X)
FUNCTION H1(X) = INTEGRAL(T, X, 2*X, T/X)
NFORMAT = "%.12g"
TYPE H0(1E-60), H1(1E-60)
TYPE H0(1E-100), H1(1E-100)
TYPE H0(1E-170), H1(1E-170)
TYPE H0(1E-300), H1(1E-300)
NFORMAT = "-1 8 0 0 2 0"
TYPE (ABS(H0(1E-60)/5E-61 - 1) < 1E-9), (ABS(H1(1E-60)/1.5E-60 - 1) < 1E-9)
TYPE (ABS(H0(1E-100)/5E-101 - 1) < 1E-9), (ABS(H1(1E-100)/1.5E-100 - 1) < 1E-9)
TYPE (ABS(H0(1E-170)/5E-171 - 1) < 1E-9), (ABS(H1(1E-170)/1.5E-170 - 1) < 1E-9)
TYPE (ABS(H0(1E-300)/5E-301 - 1) < 1E-9), (ABS(H1(1E-300)/1.5E-300 - 1) < 1E-9)
"ordinary integrals beside their closed forms, within the tolerance the help states (3E-4 for one sign)"
FUNCTION Q1(A) = INTEGRAL(T, 0, 1, EXP(T))
FUNCTION Q2(A) = INTEGRAL(T, 0, 4*ATAN(1), SIN(T))
FUNCTION Q3(A) = INTEGRAL(T, 0, 1, 1/(1 + T*T))
FUNCTION Q4(A) = INTEGRAL(T, 1, 10, 1/T)
FUNCTION Q5(A) = INTEGRAL(T, 0, 4, SQRT(T))
FUNCTION Q6(A) = INTEGRAL(T, 2, -1, T*T)
TYPE Q1(0), EXP(1) - 1
Q2(0)
TYPE Q3(0), ATAN(1)
TYPE Q4(0), LOG(10)
TYPE Q5(0), 16/3
Q6(0)
TYPE (ABS(Q1(0)/(EXP(1) - 1) - 1) < 3E-4), (ABS(Q2(0)/2 - 1) < 3E-4), (ABS(Q3(0)/(ATAN(1)) - 1) < 3E-4)
TYPE (ABS(Q4(0)/LOG(10) - 1) < 3E-4), (ABS(Q5(0)/(16/3) - 1) < 3E-4), (ABS(Q6(0)/(-3) - 1) < 3E-4)
"an empty interval is 0; 1E15 + 1 is 8 doubles from 1E15, too few to integrate over: refused"
I2(1E12, 0)
I2(1E15, 1)
