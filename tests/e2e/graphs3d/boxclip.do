"box clipping of a hidden-line surface, as PLOT writes it: a plateau lying in the bottom face of the box where a y face cuts it keeps its cut quads in the face; the picture with the z faces on the data is the one with them far"
PLOTDEV = "PSCL"
V = -1:1:!3
G = CROSS(V)
FUNCTION F(X, Y) = MAX(0, X)
DRAW S = G &' (F ON G) LINETYPE 16 IN W
CMD3D("WINDOW3D W RAISE 3 TRACK ZOOM 22 BOXCLIP -0.5 0.5 -0.5 0.05 0 1")
PLOT W IN "ondata.eps"
CMD3D("WINDOW3D W BOXCLIP -0.5 0.5 -0.5 0.05 -1E9 1E9")
PLOT W IN "far.eps"
