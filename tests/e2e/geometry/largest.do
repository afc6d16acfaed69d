"Geometry of points near the largest double: the answer of the same points near 1 times the scale, without a report"
"the hull of (1.7, 0), (-1.7, 0), (0, 1.7), (0, -1.7), an inner point, a repeat and (0.85, 0.85) on the edge, times 1E308: the five points of the hull, counter-clockwise from the rightmost, as for the points unscaled"
P = LIST(1.7, -1.7, 0, 0, 0.2, 1.7, 0.85) &' LIST(0, 0, 1.7, -1.7, 0.3, 0, 0.85)
CHULL(P)
CHULL(P*1E308)
CHULL(LIST(1.7E308, -1.7E308, 0, 0) &' LIST(0, 0, 1.7E308, -1.7E308))
