"FIT under one constraint written at three scales: PP + QQ <= 1 times 1,"
"1E200 and 1E-170 is the same constraint, so each fit ends at the same"
"parameters, its multiplier divided by the scale (the scaled ones overflowed"
"and ended NOT CONVERGED with the constraint broken, or ignored it)"
FUNCTION L(Z) = PP + QQ*Z
X = LIST(1, 2.5, 4.25, 10, 11.5, 13.75, 7)
Y = LIST(2, 1, 5.5, 6, 13, 4.25, 8)
CONSTRAINTS C1 = { PP + QQ <= 1 }
CONSTRAINTS C2 = { 1E200*PP + 1E200*QQ <= 1E200 }
CONSTRAINTS C3 = { 1E-170*PP + 1E-170*QQ <= 1E-170 }
PP = 0
QQ = 0
FIT (PP, QQ), L TO X &' Y CONSTRAINTS C1
PP = 0
QQ = 0
FIT (PP, QQ), L TO X &' Y CONSTRAINTS C2
PP = 0
QQ = 0
FIT (PP, QQ), L TO X &' Y CONSTRAINTS C3
