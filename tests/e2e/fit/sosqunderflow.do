"FIT of data whose squares vanish says so, as it does for sums that overflow"
"(a line through points near 1E-170 reported CONVERGED with other parameters)"
FUNCTION L(Z) = PP + QQ*Z
X = LIST(1, 2.5, 4.25, 10, 11.5, 13.75, 7)
Y = LIST(2, 1, 5.5, 6, 13, 4.25, 8)
PP = 0
QQ = 1
FIT (PP, QQ), L TO X &' Y*1E-170
