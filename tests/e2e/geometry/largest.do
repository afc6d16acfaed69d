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
