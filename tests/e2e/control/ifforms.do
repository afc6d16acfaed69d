"IF in its forms"
X = 5
IF X > 3 THEN TYPE X ELSE "not typed"
IF X < 3 THEN "not typed" ELSE TYPE X
IF X > 3 AND X < 10 THEN
  { A = 1; B = 2
    TYPE A, B }
IF 1 THEN IF 0 THEN C = 1 ELSE C = 2
C
M = (1:2)' & (3:4)'
N = IF M > 2 THEN 0 ELSE M
N
