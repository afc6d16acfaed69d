"a noisy objective: the minimum of the bowl is at (1.16129, -0.645161)"
FUNCTION F(X, Y) = (X - 1)^2 + 2*(Y + 0.5)^2 + X*Y/2 + 3 + UNIRAN(0, -1E-4, 1E-4)
X = 0
Y = 0
STOCHSW = 2
REPTSW = 0
V = MINIMIZE(F, X, Y)
X & Y & V
"the values at the point estimate the noise"
NSIZE = 1
MINIMIZE(F, X, Y)
