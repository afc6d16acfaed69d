"Typed input past 32767: each check prints 1 when the built-in gives the right value"
"KSREAD joins a line of 20000 x and a backslash with the next line of 19999 y: 40000 characters, the backslash kept at 20001"
S = KSREAD(); (STRLEN(S) = 40000 AND SUBSTR(S, LIST(20000, 20001, 20002)) = "x\y")
"KREAD of 40000 rows and of 65537 rows (a count that 16 bits would make 1): 1 2 3 and Escape give the 3 rows typed"
K = KREAD(40000); (NROWS(K) = 3 AND NCOLS(K) = 1 AND K(3) = 3)
K = KREAD(65537); (NROWS(K) = 3 AND K(1) = 4 AND K(3) = 6)
"KREAD of 1 row of 40000: 7 8 9 and Escape complete the row with 39997 zeros"
K = KREAD(1, 40000); CS = COLSUM(K'); (NROWS(K) = 1 AND NCOLS(K) = 40000 AND K(1, 3) = 9 AND K(1, 40000) = 0 AND CS(1, 1) = 24)
