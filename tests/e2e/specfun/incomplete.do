"incomplete beta and gamma functions and their shape derivatives"
NFORMAT = "-1 12 0 0 2 0"
IBETA(0.5, 2, 2)
IBETA(0.3, 2.5, 4)
IBETA(0.5)
IBETA(1.5, 2, 2)
"large shapes near the mean: more rounds, or the uniform expansion"
IBETA(0.5, 1E5, 1E5)
IBETA(0.4999, 1E6, 1E6)
IGAMMA(1, 2)
IGAMMA(3, 0)
IGAMMA(10000, 10001)
IGAMMA(100000, 100000)
IGAMMA(-1, 2)
JBETA(1, 1, 1)
JBETA(-0.5, 2, 2)
JBETA(0.5, 0, 2)
JGAMMA(50, 1)
JGAMMA(-3, 2)
"a note on accuracy shows whatever WARNSW holds"
WARNSW = 0
JGAMMA(0.3, 0.5)
"a far above b, x three standard deviations below the mean: abandoned"
IBETA(0.9999999999882918, 1E12, 5)
