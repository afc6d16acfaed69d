"Tessellations of points scaled by 1E-8 and 1E8: the pictures and tables of the unscaled points times the scale (areas times its square); each row 1 where they agree to 1E-13 of the data's size"
D = LIST(0, 1.1, 0.2, 1, 0.5, 0.3, 0.8) &' LIST(0, 0.1, 1, 1.3, 0.5, 0.1, 0.6)
"DELCURVE, DCIRCLES, VORCURVE and VORCELLS: curves whose pieces are parted by rows of MAXPOS and a mark or a count, left out of the comparison (K drops the MAXPOS, and a difference of 0.01 or more is a mark or a count times 1 - 1E-8)"
A = DELCURVE(D); K = A < 1E300
Z = (DELCURVE(D*1E-8) - A*1E-8) *' K; Z = Z *' (Z < 0.01); (MAXELEM(Z) <= 1E-21 AND MINELEM(Z) >= -1E-21)
Z = (DELCURVE(D*1E8)*1E-8 - A) *' K; Z = Z *' (Z > -0.01); (MAXELEM(Z) <= 1E-13 AND MINELEM(Z) >= -1E-13)
A = DCIRCLES(D); K = A < 1E300
Z = (DCIRCLES(D*1E-8) - A*1E-8) *' K; Z = Z *' (Z < 0.01); (MAXELEM(Z) <= 1E-21 AND MINELEM(Z) >= -1E-21)
Z = (DCIRCLES(D*1E8)*1E-8 - A) *' K; Z = Z *' (Z > -0.01); (MAXELEM(Z) <= 1E-13 AND MINELEM(Z) >= -1E-13)
A = VORCURVE(D); K = A < 1E300
Z = (VORCURVE(D*1E-8) - A*1E-8) *' K; Z = Z *' (Z < 0.01); (MAXELEM(Z) <= 1E-21 AND MINELEM(Z) >= -1E-21)
Z = (VORCURVE(D*1E8)*1E-8 - A) *' K; Z = Z *' (Z > -0.01); (MAXELEM(Z) <= 1E-13 AND MINELEM(Z) >= -1E-13)
A = VORCELLS(D); K = A < 1E300
Z = (VORCELLS(D*1E-8) - A*1E-8) *' K; Z = Z *' (Z < 0.01); (MAXELEM(Z) <= 1E-21 AND MINELEM(Z) >= -1E-21)
Z = (VORCELLS(D*1E8)*1E-8 - A) *' K; Z = Z *' (Z > -0.01); (MAXELEM(Z) <= 1E-13 AND MINELEM(Z) >= -1E-13)
"VORTABLE: the neighbours of each point (3, 3, 4, 2, 5, 3, 4) at every scale, the bounded cell of point 5 of area .26138889 and perimeter 2.2498059 times the square and the scale"
VORTABLE(D)'
VORTABLE(D*1E-8)'
VORTABLE(D*1E8)'
"NLM of the 3-4-5 triangle's distances from the start Y0: its points are in units of the targets, D^2 dims/(max D^2 - min D^2), whatever the distances' units: distances times 1E-8 and 1E8 give the same points (.10385668, -.021896), (1.1628356, .0314591), (.0333078, 1.3904366)"
Y0 = SHAPE(3, 2, LIST(0.1, 0.2, 0.9, 0.4, 0.3, 0.8))
Y = NLM(LIST(3, 4, 5), 20, 2, Y0)
Y
Z = NLM(LIST(3, 4, 5)*1E-8, 20, 2, Y0) - Y; (MAXELEM(Z) <= 1E-13 AND MINELEM(Z) >= -1E-13)
Z = NLM(LIST(3, 4, 5)*1E8, 20, 2, Y0) - Y; (MAXELEM(Z) <= 1E-13 AND MINELEM(Z) >= -1E-13)
"CONTOUR of the bowl z = x^2 + y^2 on a 5 by 5 grid at level 2: the same line of x, y and z times 1E-8 and 1E8 at the level times the scale is the unscaled one times the scale"
V = -2:2:!4
G = CROSS(V)
FUNCTION F(X, Y) = X*X + Y*Y
S = G &' (F ON G)
C = CONTOUR(S, LIST(2))
C'
K = C < 1E300; Z = (CONTOUR(S*1E-8, LIST(2E-8)) - C*1E-8) *' K; Z = Z *' (Z < 0.01); (MAXELEM(Z) <= 1E-21 AND MINELEM(Z) >= -1E-21)
Z = (CONTOUR(S*1E8, LIST(2E8))*1E-8 - C) *' K; Z = Z *' (Z > -0.01); (MAXELEM(Z) <= 1E-13 AND MINELEM(Z) >= -1E-13)
