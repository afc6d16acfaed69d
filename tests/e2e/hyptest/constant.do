"A constant column: no rank or correlation test gives a p-value of 0"
STATPSW = 0
"all values tied have one arrangement of mean ranks: both tails 1"
MWT(LIST(5, 5, 5), LIST(5, 5, 5, 5))
"beyond 15 values the normal approximation, at its mean"
MWT(LIST(1:10) * 0 + 5, LIST(1:10) * 0 + 5)
"one sample constant is a test like any other: two-sided 2/35"
MWT(LIST(5, 5, 5), LIST(1, 2, 3, 4))
"constant differences of one sign: 1 in 16"
WIL1T(LIST(5, 5, 5, 5))
"every difference 0: nothing left to rank"
WIL1T(LIST(5, 5, 5, 5), 5)
WIL2T(LIST(1, 2, 3), LIST(1, 2, 3))
"two pairs: rho is 1 or -1, each half the time"
SPEART(LIST(1, 2), LIST(1, 2))
"Pearson's R and the Kruskal-Wallis H are 0/0, repaired and reported"
PEART(LIST(1, 2, 3, 4), LIST(5, 5, 5, 5))
KWTEST(SHAPE(3, 2, LIST(4, 4, 4, 4, 4, 4)))
"Kendall's S has no variance, Spearman's R and the tau of a table are 0/0: refused"
