"ZROOT of a polynomial of degree 50 (integer coefficients, highest power first in C): every root once. Polishing on the whole polynomial carried two estimates to one root, -0.719904257672381 + 0.5731445054326707i came twice and -0.721614618188604 + 0.734384447987448i not at all (rows 12 to 15 below)"
C = LIST(8, 1, -1, -9, 1, -7, -8, 6, -2, 9, 9, 2, 3, 5, 4, -4, 1, 9, 3, -7, -8, -8, 1, 1, 9, -9, 8, 7, 9, 1, 9, -9, 3, 1, -6, 9, -8, -2, -7, -7, -5, 1, 1, 9, 5, -3, -4, 1, -5, -2, -7)
W = (50 - (0:50)) &' C
Z = ZROOT(W)
MFORMAT = "10 1 3 0 10 1 1 1"
Z
