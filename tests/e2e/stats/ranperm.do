"random permutations, assignment to groups and points on the sphere"
P = RANPERM(5)
SORT(P', 1, 1)'
Q = RANPERM(3, 10, 4, 7)
Q
RANPERM(3, 10, 4, 7) - Q
RANPERM(1, 1)
A = RANDOMIZE(7, 3, 0, 11)
A
RANDOMIZE(7, 3, 1, 11)
RANDOMIZE(5, 7, 1, 2)
X = SPHERERAN(3, 3)
TYPE ABS(DOT(X, X) - 1) < 1E-15
NROWS(SPHERERAN(0, 10))
"refused"
RANPERM(2, 5, 0)
