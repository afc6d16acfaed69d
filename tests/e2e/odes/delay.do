"y' = -y(t - 1), y = 1 before 0: y(1) = 0, y(2) = -1/2, y(3) = -1/6"
INITIAL Y(0) = 1
FUNCTION Y'T(T) = -Y(T - 1)
R = INTEGRATE(Y'T, 0:3:!4)
TYPE R(3,2), R(4,2)
TYPE INTEGRATE(Y, 3)(1, 2)
