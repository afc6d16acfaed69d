"Five linkages of three objects: (1,2) = 1, (1,3) = 4, (2,3) = 3"
D = LIST(1, 4, 3)
TYPE SINGLELINK(D), COMPLETELINK(D), AVERAGELINK(D)
TYPE CENTROIDLINK(D), WARDLINK(D), WARDLINK(D, "eighth root")
"equal distances: the pair of the highest second object merges first"
TYPE SINGLELINK(LIST(1, 1, 1, 1, 1, 1))
"one object, two objects"
TYPE AVERAGELINK(SHAPE(0, 1)), WARDLINK(LIST(2))
"cophenetic correlation: an ultrametric is kept exactly"
U = LIST(1, 3, 3)
COPHEN(SINGLELINK(U), U)
COPHEN(AVERAGELINK(D), D)
"inconsistency at depths 1 and 2, and the cut"
T = SHAPE(2, 3, LIST(1, 2, 1, 4, 3, 3))
TYPE INCON(T), INCON(T, 2)
I = SHAPE(2, 4, LIST(0, 0, 0, 0, 0, 0, 0, 5))
TYPE TREECLUSTER(T, I, 1), TREECLUSTER(T, I, 9), TREECLUSTER(T, I, -1)
"a tree is read, not changed"
TYPE T
