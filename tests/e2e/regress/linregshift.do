"LINREG's sums of squares do not depend on a shift of y"
"R's lm: SSR 9.801, SSE 0.067, F 438.85 (the slope's t squared),"
"p 0.0002379, R^2 0.993210, adjusted 0.990947"
X = SHAPE(5, 1, LIST(1, 2, 3, 4, 5))
Y = SHAPE(5, 1, LIST(1.1, 1.9, 3.2, 3.9, 5.05))
R = LINREG(Y + 1E8, X, SHAPE(1, 1, LIST(1)))
TYPE R
"the same data near 0 print the same sums"
R = LINREG(Y, X, SHAPE(1, 1, LIST(1)))
