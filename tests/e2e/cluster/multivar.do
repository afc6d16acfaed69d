"Column scaling"
TYPE MSCALE(SHAPE(3, 2, LIST(2, 5, 4, 5, 6, 5)))
TYPE ASCALE(LIST(1, 2, 3)), ASCALE(LIST(1, 2, 3), 0)
"Fisher ranking: variable 2 is constant within clusters and differs between them"
X = SHAPE(4, 3, LIST(1, 0, 4, 3, 0, 4, 5, 1, 4, 7, 1, 4))
TYPE FRANK(X, LIST(1, 1, 2, 2))
"Principal components of a 2 by 2 matrix, of a diagonal one"
TYPE PRCOMP(SHAPE(2, 2, LIST(2, 1, 1, 2)))
TYPE PRCOMP(SHAPE(3, 3, LIST(1, 0, 0, 0, 5, 0, 0, 0, 3)))
"Nonlinear mapping of a 3-4-5 triangle from a given start"
Y0 = SHAPE(3, 2, LIST(0.1, 0.2, 0.9, 0.4, 0.3, 0.8))
Y = NLM(LIST(3, 4, 5), 20, 2, Y0)
"the distances of Y over those given: one scale for all"
TYPE DISTS(Y) / LIST(3, 4, 5)
TYPE Y0
