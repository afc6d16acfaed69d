"bicubic patches, scattered surfaces and smoothing as a user sees them"
C = SHAPE(4, 3)
C(4, 3) = 1
BICUBIC(C, 0*C, 0*C, 0*C, LIST(0, 0.5, 1, 1) &' LIST(0, 0.5, 0, 1))
"a 3 by 3 grid of z = i*j: the last node, the border cell continued"
G = LIST(0, 0, 0, 1, 1, 1, 2, 2, 2) &' LIST(0, 1, 2, 0, 1, 2, 0, 1, 2) &' LIST(0, 0, 0, 0, 1, 2, 0, 2, 4)
FULLBICUBIC(LIST(2, 1.5, 2.5) &' LIST(2, 0.5, 1), 3, 3, G)
"scattered data: a data point exactly, the plane z = x + 2y inside"
S = LIST(0, 1, 0, 1, 0.5, 0.2, 0.8) &' LIST(0, 0, 1, 1, 0.5, 0.7, 0.2) &' LIST(0, 1, 2, 3, 1.5, 1.6, 1.2)
INTERPOLATE(S, LIST(0.5, 0.4, 0.6) &' LIST(0.5, 0.4, 0.55))
INTERPOLATE(LIST(1) &' LIST(2) &' LIST(7), LIST(5) &' LIST(5))
"window smoothing of a zigzag, at two points, of a surface given in falling x"
Z = (1:6) &' LIST(1, 2, 1, 2, 1, 2)
SMOOTH(Z)
SMOOTH(Z, 3, 2, LIST(0, 2.5))
SMOOTH(Z, 5, 0)
SMOOTH(LIST(3, 2, 1) &' LIST(0, 1, 0) &' LIST(4, 4, 4))
EWT(Z)
EWT(LIST(1, 2, 3) &' LIST(5, 5, 5))
"what they refuse, typed at the terminal"
