"MOD(X, Y) = X - FLOOR(X/Y) Y, with the sign of Y. From X = 2^53 on, or X/Y = 2^53, the form loses the residue: there the exact remainder (the true values by exact integer arithmetic on the doubles)"
"1E17 is the integer 100000000000000000: its residue mod 3 is 1, of -1E17 2, mod -3 -2 and 1"
MOD(1E17, 3)
MOD(-1E17, 3)
MOD(1E17, -3)
MOD(-1E17, -3)
"1E300 mod 7 is 1 (of the double 1E300), -1E300 mod 7 is 6, 1E300 mod -7 is -6"
MOD(1E300, 7)
MOD(-1E300, 7)
MOD(1E300, -7)
"2^53 mod 3 = 2, (2^53 + 2) mod 10 = 4, 6E17 mod 3 = 0 (+0)"
MOD(2^53, 3)
MOD(2^53 + 2, 10)
MOD(6E17, 3)
"x from 2^53 on, below |y| 2^53: 1E16 mod 3 = 1, (2^53 + 2) mod 3 = 1, (1E16 + 2) mod 9 = 3, 1E16 mod 3.5 = 0.5; and (1 - 2^53) mod 3 = 2, whose product FLOOR(x/y) y rounds to -2^53"
MOD(1E16, 3)
MOD(2^53 + 2, 3)
MOD(1E16 + 2, 9)
MOD(1E16, 3.5)
MOD(1 - 2^53, 3)
"1E300 mod 1E-300 = 4.891554850853602E-301 (was 1E300 after an overflow)"
(ABS(MOD(1E300, 1E-300)/4.891554850853602E-301 - 1) < 1E-15)
"below 2^53 as always: MOD(-7, 3) = 2, MOD(7, -3) = -2, MOD(5.5, 2) = 1.5, MOD(2^52 + 1, 7) = 3; MOD(X, 0) is X after the division's report"
MOD(-7, 3)
MOD(7, -3)
MOD(5.5, 2)
MOD(2^52 + 1, 7)
MOD(5, 0)
