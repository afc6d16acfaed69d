"five points in the plane: the tree of their Euclidean distances"
P = SHAPE(5, 2, LIST(0, 0, 3, 0, 3, 4, 0, 4, 6, 0))
K = MST(DISTS(P))
K
"three points where the metric changes the tree: Euclidean 2 joins 1, 3 joins 2; city block 3 joins 1, 2 joins 3"
Q = SHAPE(3, 2, LIST(0, 0, 2, 2, 3, 0))
MST(DISTS(Q))
MST(DISTS(Q, 1))
"drawn at the points, with the lengths as labels"
TREECURVE(K, 0, P, 1)
"laid out from the root, the node with the least total distance"
TREECURVE(K)
