"MINIMIZE under one constraint written at three scales: A + B <= 1 times 1,"
"1E200 and 1E-170 is the same constraint, and each run ends at (0, 1) with"
"the value 2 (the scaled ones ended at (1/3, 2/3) with 2.2222 after overflows,"
"and at the unconstrained (1, 2))"
REPTSW = 0
FUNCTION F(A, B) = (A-1)^2 + (B-2)^2
CONSTRAINTS C1 = { A + B <= 1 }
CONSTRAINTS C2 = { 1E200*A + 1E200*B <= 1E200 }
CONSTRAINTS C3 = { 1E-170*A + 1E-170*B <= 1E-170 }
A = 0
B = 0
V = MINIMIZE(F, A, B, C1)
TYPE V, ABS(A) < 1E-6, B
A = 0
B = 0
V = MINIMIZE(F, A, B, C2)
TYPE V, ABS(A) < 1E-6, B
A = 0
B = 0
V = MINIMIZE(F, A, B, C3)
TYPE V, ABS(A) < 1E-6, B
