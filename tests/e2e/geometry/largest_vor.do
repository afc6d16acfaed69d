"Voronoi diagrams of points near the largest double: 1E308 times the diagram of the same points near 1 (the window scales with them), without a report"
"the diagram of (1.7, 0), (-1.7, 0), (0, 1.6), (0.1, -1): its vertices (0.39178404, 0.31314554) and (-0.36441048, 0.28406114) (the circumcentres, by the determinant formula); the bisector rays of 1-4, 1-3, 2-3 and 2-4 leave the box widened by 5 % (x -1.87..1.87, y -1.13..1.73) at (1.29375, -1.13), (1.7252941, 1.73), (-1.7252941, 1.73) and (-1.15, -1.13) (by hand: (0.9, -0.5) + t (1, -1.6), (0.85, 0.8) + t (1.6, 1.7), ...); times 1E308 the same rows times 1E308, the differences from the unscaled rows a few units of rounding beside the markers MAXPOS and the parameters"
V = LIST(1.7, -1.7, 0, 0.1) &' LIST(0, 0, 1.6, -1)
C = VORCURVE(V)
D = VORCURVE(V*1E308)
D
D/1E308 - C
VORCELLS(V*1E308)/1E308 - VORCELLS(V)
VORTABLE(V*1E308)
"a window of width 1E308 and height 1.6E308, the same as the window 1 by 1.6 of the unscaled points times 1E308: the rays end at x = +-0.5E308, the ray of 1-4 at y = 0.14E308, of 1-3 at 0.428125E308, of 2-4 at 0.04E308 (by hand on the bisectors)"
VORCURVE(V*1E308, 1E308, 1.6E308)/1E308 - VORCURVE(V, 1, 1.6)
"an unbounded window stops at half the largest double, 8.9884657E307: the ray of 1-4 from 1E308 (0.39178404, 0.31314554) along (1, -1.6) reaches it at y = (0.31314554 - 1.6 (0.89884657 - 0.39178404))E308 = -0.49815450E308"
VORCURVE(V*1E308, -1, -1)
"the table of the square of corners 0 and (2, 2) and its centre, times 2E307: the centre's cell, the square of corners (1, 0), (2, 1), (1, 2), (0, 1) times 2E307, has perimeter 4 sqrt(2) 2E307 = 1.1313708E308 and area 2 (2E307)^2 = 8E614 beyond the doubles: MAXPOS after an overflow report"
P = LIST(0, 2, 2, 0, 1) &' LIST(0, 0, 2, 2, 1)
VORTABLE(P*2E307)
"two points (1.7, 0) and (-1.7, 1) times 1E308: their bisector through (0, 0.5E308) as long as the diagonal of 1.1 times their box, from (0.16176471, 1.05)E308 to (-0.16176471, -0.05)E308 (by hand: the half-diagonal 0.55 sqrt(3.4^2 + 1) = 1.9492947 along (1, 3.4)/sqrt(12.56), clipped to y -0.05..1.05)"
VORCURVE(LIST(1.7E308, -1.7E308) &' LIST(0, 1E308))
VORCURVE(LIST(1.7E308, -1.7E308) &' LIST(0, 1E308))/1E308 - VORCURVE(LIST(1.7, -1.7) &' LIST(0, 1))
"four cocircular points at +-1.79E308 on the axes: the rays along the diagonals from their one vertex (0, 0) to the box widened by 5 %, which lies beyond the doubles (+-1.969E308), stop at the doubles' end, the largest double below MAXPOS, so that no drawn x is taken for the marker MAXPOS of a separator row: four polylines, the far ends inside the doubles (4: each of the four comparisons true)"
Q = LIST(1.79E308, -1.79E308, 0, 0) &' LIST(0, 0, 1.79E308, -1.79E308)
D = VORCURVE(Q)
D
(D(3, 1) > -MAXPOS) + (D(6, 2) < MAXPOS) + (D(9, 1) < MAXPOS) + (D(12, 1) < MAXPOS)
"the table of a centre among six points around it, times 1E154 and 1E160: the centre's cell has area 1.8440741 and the eighth point's 1.715876 unscaled, so 1.8440741E308 (beyond the doubles: MAXPOS after an overflow report) and 1.715876E308 at 1E154, and MAXPOS for both at 1E160 (the products of the offsets from the point gave inf - inf there, a false Zero Divide by Zero and the area 0); the perimeters 5.6157394 and 5.5054829 times the scale"
C = LIST(0, 2, 1, -1, -2, -1, 1, 0.1) &' LIST(0, 0, 1.7, 1.7, 0, -1.7, -1.7, 0.1)
VORTABLE(C)
VORTABLE(C*1E154)
VORTABLE(C*1E160)
