"Geometry of points near the largest double: the answer of the same points near 1 times the scale, without a report"
"the hull of (1.7, 0), (-1.7, 0), (0, 1.7), (0, -1.7), an inner point, a repeat and (0.85, 0.85) on the edge, times 1E308: the five points of the hull, counter-clockwise from the rightmost, as for the points unscaled"
P = LIST(1.7, -1.7, 0, 0, 0.2, 1.7, 0.85) &' LIST(0, 0, 1.7, -1.7, 0.3, 0, 0.85)
CHULL(P)
CHULL(P*1E308)
CHULL(LIST(1.7E308, -1.7E308, 0, 0) &' LIST(0, 0, 1.7E308, -1.7E308))
"the triangulation of (1.7, 0), (-1.7, 0), (0, 1.6), (0.1, -1): across the edge 3-4, whose circle through 1, 3, 4 (centre (0.392, 0.313), radius 1.345) leaves point 2 outside; the same for the points times 1E308 and times 1E300, and for y alone times 1E308 across the edge 1-2 as for y times 1E300"
V = LIST(1.7, -1.7, 0, 0.1) &' LIST(0, 0, 1.6, -1)
T = DELAUN(V)
T
DELAUN(V*1E308)
DELAUN(V*1E300)
DELAUN(LIST(1.7, -1.7, 0, 0.1) &' LIST(0, 0, 1.6, -1)*1E308)
DELAUN(LIST(1.7, -1.7, 0, 0.1) &' LIST(0, 0, 1.6, -1)*1E300)
"a square of corners (+-1.7, +-1.7) with three inner points: the triangles of the points times 1E308 are those of the points unscaled"
W = LIST(1.7, -1.7, 1.7, -1.7, 0, 0.5, -0.3) &' LIST(1.7, 1.7, -1.7, -1.7, 0, 1, -0.2)
DELAUN(W)
DELAUN(W*1E308)
"the circumcircles of V's triangles times 1E308: 1E308 times those of V, the first circle from (1.7369566, 0.31314554) about (0.39178404, 0.31314554), the second from (1.0010528, 0.28406114) about (-0.36441048, 0.28406114), so its 19th point (-1.7298738, 0.28406114) (centres and radii from the vertices in doubles by the determinant formula); the differences from the unscaled circles times 1E308 are of a few units of rounding, beside the markers MAXPOS and the circle numbers"
C = DCIRCLES(V, T)
D = DCIRCLES(V*1E308, T)
D(2, 1)
D(2, 2)
D(40, 1)
D(40, 2)
D(58, 1)
D/1E308 - C
"the circle through (1.7, 0), (0, 1.6), (-1.7, 0) times 1E308: centre (0, -0.103125)E308, radius 1.703125E308 (by hand: 1.7^2 + c^2 = (1.6 + c)^2); it starts at (1.703125E308, -0.103125E308) and its top is 1.6E308, but its bottom -1.80625E308 is beyond the doubles: -MAXPOS after one overflow report"
U = LIST(0, 0, 0, 1, 3, 2)'
H = DCIRCLES(V*1E308, U)
H(2, 1)
H(2, 2)
H(11, 2)
H(29, 2)
"hatch lines of the square of corners (+-1.7, +-1.7) times 1E308: 1E308 times those of the square, at y = -1.7 and 0 for one line, at -1.7, -0.85, 0, 0.85 for three, and at 45 degrees across the corners"
S = LIST(-1.7, 1.7, 1.7, -1.7) &' LIST(-1.7, -1.7, 1.7, 1.7)
FILL(S, 1, 0)
FILL(S*1E308, 1, 0)
FILL(S*1E308, 3, 0)
FILL(S, 2, 45)
FILL(S*1E308, 2, 45)
"two squares, the second one tenth of the first, after the marker row: each line crosses both"
FILL(S*1E308 & LIST(MAXPOS, 0)' & S*1E307, 1, 0)
