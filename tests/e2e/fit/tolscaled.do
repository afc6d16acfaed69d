"FIT of B1 (1 - EXP(-B2 x)) to (1..5, (2.1, 3.6, 4.9, 5.7, 6.5)) beside the data scaled by 1E-8 and 1E8: B1 = 8.7392288 and B2 = .26956115 with SOSQ = .011229323; y times 1E-8 or 1E8 scales B1 and SOSQ (by its square), x times 1E8 or 1E-8 divides B2 by it"
FUNCTION F(X) = B1*(1-EXP(-B2*X))
X = LIST(1, 2, 3, 4, 5)
Y = LIST(2.1, 3.6, 4.9, 5.7, 6.5)
SYMDSW = 0
LSQRPT = 0
B1 = 5
B2 = 0.5
FIT (B1, B2), F TO X &' Y
TYPE B1, B2, SOSQ
"y times 1E-8: B1 = 8.7392288E-8, B2 = .26956115, SOSQ = .011229323E-16"
B1 = 5E-8
B2 = 0.5
FIT (B1, B2), F TO X &' (Y*1E-8)
TYPE B1, B2, SOSQ
"y times 1E8: B1 = 8.7392288E8, B2 = .26956115, SOSQ = .011229323E16 (the reports of EXP overflowing, here and in the next row, come from the last steepest-descent probe, whose length is that of the whole vector of parameters, near 8.7E8 with B1, along a gradient mostly in B2; the probe fails and the fit stands: left open)"
B1 = 5E8
B2 = 0.5
FIT (B1, B2), F TO X &' (Y*1E8)
TYPE B1, B2, SOSQ
"x times 1E8: B1 = 8.7392288, B2 = .26956115E-8 (its numeric partials were taken with a step of 1E-9, a third of B2, and the fit stopped at B2 = .26960551E-8, SOSQ = .01122936)"
B1 = 5
B2 = 0.5E-8
FIT (B1, B2), F TO (X*1E8) &' Y
TYPE B1, B2, SOSQ
"x times 1E-8: B1 = 8.7392288, B2 = .26956115E8"
B1 = 5
B2 = 0.5E8
FIT (B1, B2), F TO (X*1E-8) &' Y
TYPE B1, B2, SOSQ
"a parameter near 0 of a model of unit scale: B1 X + B2 to (1..5, (2.1, 3.9, 6.2, 7.8, 10.1)) from B2 = 1E-20, whose 1% step changes no model value, is stepped by 1E-9 as one of 0: B1 = 1.99, B2 = .05, SOSQ = .107"
FUNCTION G(X) = B1*X + B2
B1 = 1
B2 = 1E-20
FIT (B1, B2), G TO X &' LIST(2.1, 3.9, 6.2, 7.8, 10.1)
TYPE B1, B2, SOSQ
