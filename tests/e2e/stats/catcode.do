"categorical coding and covariate-pattern tables"
D = LIST(5, 6) &' LIST(0, 2) &' LIST(1, 1)
CATTRAN(D, LIST(1, 3, 0))
"level 0 is the reference; each level its own column"
CATTRAN(LIST(0, 1, 2, 3, 1) &' LIST(7, 8, 9, 10, 11), LIST(4, 1))
NCOLS(CATTRAN(D, LIST(0, 0, 0)))
R = LIST(1, 0, 1, 0) &' LIST(2, 1, 1, 1)
MAKECTAB(R, LIST(1, -2))
"two covariates, the middle column dropped, three response levels"
S = LIST(1, 1, 2, 1, 2, 1) &' LIST(9, 9, 9, 9, 9, 9) &' LIST(0, 1, 0, 0, 0, 1) &' LIST(3, 1, 2, 3, 2, 1)
MAKECTAB(S, LIST(1, 0, 1, -3))
"refused"
CATTRAN(D, LIST(1, 3))
