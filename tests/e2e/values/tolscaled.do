"Tolerances beside problems scaled by 1E-8 and 1E8: each answer is the unscaled one times the scale; the true values in the strings"
"INTEGRAL of T - X over [X, X + D]: D^2/2, 0.5E-16 for D = 1E-8, 0.5E16 for D = 1E8 (and 0.5E-80 for 1E-40)"
FUNCTION I2(X, D) = INTEGRAL(T, X, X + D, T - X)
I2(0, 1)
(ABS(I2(0, 1E-8)/0.5E-16 - 1) < 1E-5)
(ABS(I2(0, 1E8)/0.5E16 - 1) < 1E-5)
(ABS(I2(0, 1E-40)/0.5E-80 - 1) < 1E-5)
"INTEGRAL of SIN(T/D)/D over [0, D]: 1 - COS(1) = .45969769 whatever D (1E-8, 1E8, 1E-35)"
FUNCTION I5(D) = INTEGRAL(T, 0, D, SIN(T/D)/D)
(ABS(I5(1)/(1 - COS(1)) - 1) < 1E-5)
(ABS(I5(1E-8)/(1 - COS(1)) - 1) < 1E-5)
(ABS(I5(1E8)/(1 - COS(1)) - 1) < 1E-5)
(ABS(I5(1E-35)/(1 - COS(1)) - 1) < 1E-5)
"ROOT of T^2 - C on [0, D]: the root of 2 times 1E-8 (C = 2E-16) and times 1E8 (C = 2E16), 1.4142136E-8 and 1.4142136E8; 1E-31 for C = 1E-62"
FUNCTION R2(C, D) = ROOT(T, 0, D, T*T - C)
R2(2, 10)
(ABS(R2(2E-16, 1E-7)/(SQRT(2)*1E-8) - 1) < 1E-12)
(ABS(R2(2E16, 1E9)/(SQRT(2)*1E8) - 1) < 1E-12)
(ABS(R2(1E-62, 1E-30)/1E-31 - 1) < 1E-12)
"QROMB of T^2 over [0, C]: C^3/3, .33333333E-24 and .33333333E24"
FUNCTION F(T) = T*T
QROMB(F, 0, 1)
(ABS(QROMB(F, 0, 1E-8)/(1E-24/3) - 1) < 1E-9)
(ABS(QROMB(F, 0, 1E8)/(1E24/3) - 1) < 1E-9)
"INTEGRATE of Y' = -Y from Y(0) = 1E-8 and 1E8: Y(1) = EXP(-1) = .36787944 times the start; Z' = -1E8 Z over [0, 1E-8] and W' = -1E-8 W over [0, 1E8]: EXP(-1) at the end"
INITIAL Y(0) = 1E-8
FUNCTION Y'T(T) = -Y
R = INTEGRATE(Y'T, LIST(0, 1))
(ABS(R(2, 2)/(EXP(-1)*1E-8) - 1) < 1E-5)
INITIAL Y(0) = 1E8
R = INTEGRATE(Y'T, LIST(0, 1))
(ABS(R(2, 2)/(EXP(-1)*1E8) - 1) < 1E-5)
INITIAL Z(0) = 1
FUNCTION Z'T(T) = -Z*1E8
R = INTEGRATE(Z'T, LIST(0, 1E-8))
(ABS(R(2, 2)/EXP(-1) - 1) < 1E-5)
INITIAL W(0) = 1
FUNCTION W'T(T) = -W*1E-8
R = INTEGRATE(W'T, LIST(0, 1E8))
(ABS(R(2, 2)/EXP(-1) - 1) < 1E-5)
