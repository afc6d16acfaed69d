"The dendrogram of three objects as a curve matrix: leaves, brackets, node labels"
T = SHAPE(2, 3, LIST(1, 2, 1, 4, 3, 3))
TYPE DENCURVE(T)
C = DENCURVE(T, 1)
NROWS(C)
"DRAW takes it at once: the brackets as separated lines, the numbers as labels"
LIMITS 0 TO 1, 0 TO 1
DRAW DEN = C
TYPE DEN
"a LINETYPE or a LABEL of the statement holds"
DRAW DEN2 = C LINETYPE 9 LABEL LIST(7)
TYPE DEN2
