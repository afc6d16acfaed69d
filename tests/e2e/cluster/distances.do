"Distances: Euclidean by default, city block, the maximum norm above order 10"
X = SHAPE(3, 2, LIST(0, 0, 3, 4, 6, 8))
TYPE DISTS(X), DISTS(X, 1), DISTS(X, 10.5)
"the packed order: (1,2), (1,3), (2,3), (1,4), (2,4), (3,4)"
D = SHAPE(4, 4, LIST(0, 12, 13, 14, 12, 0, 23, 24, 13, 23, 0, 34, 14, 24, 34, 0))
TYPE CDISTS(D)
TYPE DISTS(LIST(5))
