"R squared of a straight-line fit does not depend on a shift of the data:"
"R's lm gives 0.9753684 for both"
FUNCTION G(X) = A + B*X
X = LIST(1:6)
Y = LIST(1.0, 2.3, 2.9, 4.6, 4.8, 6.4)
A = 0
B = 1
FIT (A, B), G TO X &' Y
TYPE RSQUARED
A = 1E9
B = 1
FIT (A, B), G TO X &' (Y + 1E9)
TYPE RSQUARED, A - 1E9, B
