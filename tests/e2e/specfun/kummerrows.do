"Kummer's and Whittaker's functions of large real parameters (mpmath at 60 digits, tests/specfun/data/kummerrows_ref.txt): 1.1362440, 1318815734.5 = e^21, 1.3057555E14, -5.4755960E135, 3.2989350E-48, 1.8673283E36"
CHM(1, 175, 21)
CHM(200, 200, 21)
CHM(-15.94, -165.11, 70.05)
CHM(193.56, -140.79, 47.73)
CHM(-143.17, 197.49, 129.20)
CHM(-150.5, 20, 300)
"M' 1.7754637E31; WHITM 3.3005000E-28 and 1.6193020E-19"
CHMDER(-83.18, 12.53, 238.79)
WHITM(89.49, -33.59, 105.99)
WHITM(69.5, -26.55, 17.90)
"U 7.2367278E124, W 1.1246011E228; U' -6.6859491E305, and -2.46E572 beyond the doubles: -MAXPOS after the report"
CHU(-56.21, -194.81, 0.0527)
WHITW(95.40, -57.57, 1.09)
CHUDER(2.5, 150, 0.5)
CHUDER(0.5, 200, 0.1)
"b and x beyond the series' reach: M(1, b, b) = sqrt(pi b/2) + 4/3 + ..., 1.2533141E150 and 1.2533141E10; M(1, b, -b) tends to 1/2"
CHM(1, 1E300, 1E300)
CHM(1, 1E20, 1E20)
CHM(1, 1E300, -1E300)
"mpmath: U 3.2824526E107 and 1.4696318E235, WHITM -9.4636673E239"
CHU(-56, 57.956, 0.5)
CHU(75.971, 171.568, 0.59495)
WHITM(-129.707, -12.517, 448.953)
"CHMDER beyond the doubles: -MAXPOS after the report (-0.25 M(0.5, 3, 1E10), about -3.04E4342944793)"
CHMDER(-0.5, 2, 1E10)
"with a < 0 there no form holds: refused, which ends the run"
CHM(-0.5, 1E20, 1E20)
