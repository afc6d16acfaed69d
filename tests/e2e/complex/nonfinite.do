"Kummer's and Whittaker's functions refuse parameters whose derived b = 1 + 2 mu or b - a leaves the doubles: with mu = MAXPOS the order of M was a NaN, and M and its recurrence in a called each other until the stack ran out. The statements of the input follow, each refused by its own name; last, finite parameters next to MAXPOS keep their value: CHMDER(1, MAXPOS, 2) = 5.5626846E-309, where (b + k)(k + 1) overflowed and gave 0 after a 0/0 report"
"M(1, 2, 1) = e - 1 first"
CHM(1, 2, 1)
TYPE WHITM(LIST(1) &' LIST(0), LIST(MAXPOS) &' LIST(30), LIST(1000) &' LIST(2.5))
