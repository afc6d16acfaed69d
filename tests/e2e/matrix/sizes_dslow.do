"CONVOLVE of 40000 rows (circular, a sum of 40000 x 40000 products): R with the kernel (1, 1, 0, ...) gives 1 + 40000 in row 1 and 2i - 1 below; the check prints 1"
R = LIST(1:40000)
C = CONVOLVE(R, R <= 2); (NROWS(C) = 40000 AND NCOLS(C) = 1 AND C(1) = 40001 AND C(2) = 3 AND C(40000) = 79999)
