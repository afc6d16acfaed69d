"SMOOTHSPLINE's automatic parameter beside y scaled by 1E-8 and 1E8: the fit of (1..7, (2.1, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8)) at x = 2.5 and 4.5 is 5.0294565 and 8.9853759; y times 1E-8 gives 5.0294565E-8 and 8.9853759E-8 (was 5.08534E-8 and 8.88293E-8, its criterion's zero taken from a threshold in y's units), y times 1E8 5.0294565E8 and 8.9853759E8"
X = LIST(1, 2, 3, 4, 5, 6, 7)
Y = LIST(2.1, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8)
P = LIST(2.5, 4.5)
SMOOTHSPLINE(X &' Y, P)'
SMOOTHSPLINE(X &' (Y*1E-8), P)'
SMOOTHSPLINE(X &' (Y*1E8), P)'
"the same with the moving median (parameter -3)"
SMOOTHSPLINE(X &' Y, P, -3)'
SMOOTHSPLINE(X &' (Y*1E-8), P, -3)'
SMOOTHSPLINE(X &' (Y*1E8), P, -3)'
"INTERPOLATE of scattered (x, y, z) at (.3, .4) and (.6, .2): 1.855983 and 2.0033702 from the points (0, 0), (1, 0), (0, 1), (1, 1), (.5, .5), (.2, .7) of values 1, 2, 3, 5, 2.5, 2; the same values with x and y times 1E-8 or 1E8, and 1E-8 or 1E8 times them with z scaled too (were 1.14198E-8 and 1.34571E-8 for x, y and z times 1E-8, 1.9764129E8 and 2.0953295E8 times 1E8: the method's lengths were in the data's units)"
S = LIST(0, 1, 0, 1, 0.5, 0.2) &' LIST(0, 0, 1, 1, 0.5, 0.7)
Z = LIST(1, 2, 3, 5, 2.5, 2)
Q = LIST(0.3, 0.6) &' LIST(0.4, 0.2)
INTERPOLATE(S &' Z, Q)'
INTERPOLATE((S*1E-8) &' Z, Q*1E-8)'
INTERPOLATE((S*1E8) &' Z, Q*1E8)'
INTERPOLATE((S*1E-8) &' (Z*1E-8), Q*1E-8)'
INTERPOLATE((S*1E8) &' (Z*1E8), Q*1E8)'
