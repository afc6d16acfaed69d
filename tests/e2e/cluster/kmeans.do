"Two groups of three rows, partitioned into 1, 2 and 3 clusters"
X = SHAPE(6, 2, LIST(0, 0, 0, 1, 1, 0, 9, 9, 9, 10, 10, 9))
C = KMEANS(X, 1, 3)
TYPE C
"the errors of the partitions, as the stages ended"
TYPE CLUSTERR(X, C)
TYPE CLUSTERR(X)
"sizes, means and standard deviations of two clusters"
TYPE CLUSTERINFO(X, C COL 2)
"a given first partition that is already the best: one pass"
TYPE KMEANS(X, 2, 2, LIST(1, 1, 1, 2, 2, 2))
