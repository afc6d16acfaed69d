"t-tests and the F test on Student's sleep data (R: sleep), with explanations"
A = LIST(0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0, 2)
B = LIST(1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4)
TMT(A)
TMT(A, 1)
TST(A, B)
TDT(A, B)
TPT(A, B)
FTEST(A, B)
"without STATPSW only the column"
STATPSW = 0
TPT(A, B)
"the paired test wants samples of one size"
TPT(A, LIST(1, 2, 3))
