"Polynomial roots: the degree is the highest power with a coefficient, and roots spread over the doubles' range"
MFORMAT = "10 1 3 0 6 1 1 1"
"x - 1 written with a row (5, 0): the one root 1 (was 1 five times); x^3 - 6x^2 + 11x - 6 with rows (7, 0), (9, 0): 1, 2, 3"
ZROOT(LIST(0, 1, 5) &' LIST(-1, 1, 0))
ZROOT(LIST(0, 1, 2, 3, 7, 9) &' LIST(-6, 11, -6, 1, 0, 0))
"a power between -1 and 0 is the power 0: -0.5 -> 0 gives x + 2, the root -2"
ZROOT(LIST(-0.5, 1) &' LIST(2, 1))
"a constant has no roots; the polynomial 0, which has every number for a root, is refused (the input's last lines), as PROOT refuses it"
ZROOT(LIST(0) &' LIST(3))
"the roots 1E-150, 1E-50, 3, 1E60, 1E150 (exact): PROOT (was an overflow in pow and 'the roots lie beyond the range of numbers') and ZROOT, each within 1E-14 relative, imaginary parts below 1E-15 of the real"
R = PROOT(LIST(1, -1E150, 1E210, -3E210, 3E160, -3E10))
R
(ABS(R(1, 1)/1E-150 - 1) < 1E-14) + (ABS(R(2, 1)/1E-50 - 1) < 1E-14) + (ABS(R(3, 1)/3 - 1) < 1E-14) + (ABS(R(4, 1)/1E60 - 1) < 1E-14) + (ABS(R(5, 1)/1E150 - 1) < 1E-14)
(ABS(R(1, 2)/1E-150) < 1E-15) + (ABS(R(2, 2)/1E-50) < 1E-15) + (ABS(R(3, 2)/3) < 1E-15) + (ABS(R(4, 2)/1E60) < 1E-15) + (ABS(R(5, 2)/1E150) < 1E-15)
Z = ZROOT(LIST(0, 1, 2, 3, 4, 5) &' LIST(-3E10, 3E160, -3E210, 1E210, -1E150, 1))
(ABS(Z(1, 1)/1E-150 - 1) < 1E-14) + (ABS(Z(2, 1)/1E-50 - 1) < 1E-14) + (ABS(Z(3, 1)/3 - 1) < 1E-14) + (ABS(Z(4, 1)/1E60 - 1) < 1E-14) + (ABS(Z(5, 1)/1E150 - 1) < 1E-14)
"x^3 - 1E50 x^2 + 1E50 x - 1: the roots 1E-50 (9.999999999999999237E-51), 1 and 1E50 (1.0000000000000000763E50; mpmath at 60 digits)"
R = PROOT(LIST(1, -1E50, 1E50, -1))
R
(ABS(R(1, 1)/9.999999999999999237E-51 - 1) < 1E-14) + (ABS(R(2, 1) - 1) < 1E-14) + (ABS(R(3, 1)/1.0000000000000000763E50 - 1) < 1E-14)
