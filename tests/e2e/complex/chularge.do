"Tricomi's U and Whittaker's W of complex arguments with large parameters (mpmath hyperu and whitw at 40 digits): U(-30.3, 25.6, -0.5 + 0.2i) = 3.1751486E60 - 4.2759623E61i, U(-70.3, 25.6, -0.5 + 0.2i) = 4.1005560E128 - 1.0296099E129i, W(20.3, 10.6, -0.5 + 0.2i) = -1.2496720E26 - 8.2696798E25i, W(-66.48, -21.61 + 87.96i, -0.38 - 0.47i) = -1.9195174E-50 + 4.8417798E-51i; beyond the doubles, MAXPOS with each part's sign after the report: U(-140.7, 60.2, 0.3 - 0.4i) = 1.08E339 + 1.05E338i, U(-120.4 + 2i, 90.1, -0.2 - 0.3i) = -1.81E375 + 9.29E374i; refused where no form holds: U(131.11 - 0.35i, -42.18, -1.07 - 23.12i) (-3.27E-272 - 1.86E-272i); U(-56.26 + 2.6i, 47.82, -0.4223 - 0.0971i) = -9.5277938E151 + 6.5751196E151i and U(-101.36 + 3.73i, -66.51, 0.7054 + 1.898i) = -4.0380820E136 - 8.0562083E135i through their two M next to 0 (the second was refused before M's series in double-double)"
MFORMAT = "10 1 3 0 10 1 1 1"
CHU(LIST(-30.3, 0)', LIST(25.6, 0)', LIST(-0.5, 0.2)')
CHU(LIST(-70.3, 0)', LIST(25.6, 0)', LIST(-0.5, 0.2)')
CHU(LIST(-56.26, 2.6)', LIST(47.82, 0)', LIST(-0.4223, -0.0971)')
WHITW(LIST(20.3, 0)', LIST(10.6, 0)', LIST(-0.5, 0.2)')
WHITW(LIST(-66.48, 0)', LIST(-21.61, 87.96)', LIST(-0.38, -0.47)')
CHU(LIST(131.11, -0.35)', LIST(-42.18, 0)', LIST(-1.07, -23.12)')
CHU(LIST(-101.36, 3.73)', LIST(-66.51, 0)', LIST(0.7054, 1.898)')
CHU(LIST(-140.7, 0)', LIST(60.2, 0)', LIST(0.3, -0.4)')
CHU(LIST(-120.4, 2)', LIST(90.1, 0)', LIST(-0.2, -0.3)')
