"CHUDER and WHITWDER of complex arguments warn from the estimates of the U and W they are built on, and are refused where no form of them holds, by their own names (mpmath at 40 digits): CHUDER(17.8 - 3.02i, -16.67 + 0.76i, 1.856 - 3.304i) = 5.0064897E-27 - 1.3110231E-26i, WHITWDER(52.55 + 1.5i, 82.38 - 2.75i, 15.34 + 15.04i) = 3.8572276E153 + 1.5530825E154i, WHITWDER(-48.37 - 0.45i, 141.84, -6.515 - 1.925i) = 2.3382241E104 - 3.7994569E104i, WHITWDER(0.14 + 3.18i, -123.14 - 4.72i, -15.13 - 14.03i) = -4.1163619E111 + 4.7904581E111i; refused: CHUDER(96.77 + 0.19i, -83.35 - 1.12i, -22.26 - 17.92i) (-4.30E-197 + 2.58E-199i)"
MFORMAT = "10 1 3 0 10 1 1 1"
CHUDER(LIST(17.8, -3.02)', LIST(-16.67, 0.76)', LIST(1.856, -3.304)')
WHITWDER(LIST(52.55, 1.5)', LIST(82.38, -2.75)', LIST(15.34, 15.04)')
WHITWDER(LIST(-48.37, -0.45)', LIST(141.84, 0)', LIST(-6.515, -1.925)')
CHUDER(LIST(96.77, 0.19)', LIST(-83.35, -1.12)', LIST(-22.26, -17.92)')
WHITWDER(LIST(0.14, 3.18)', LIST(-123.14, -4.72)', LIST(-15.13, -14.03)')
"-a U(a + 1, b + 1, z) with U's exponent apart: CHUDER(1E-25, 161, 0.5 + 0.1i) = -9.3292418E306 + 2.5293757E306i, CHUDER(-150.5 + 0.5i, 1.5, 2 + i) = 3.0866590E268 + 5.2048699E268i; beyond the doubles, MAXPOS with each part's sign after the report: CHUDER(-200.5 + 0.5i, 1.5, 2 + i) = -4.34E380 + 4.10E381i"
CHUDER(LIST(1E-25, 0)', LIST(161, 0)', LIST(0.5, 0.1)')
CHUDER(LIST(-150.5, 0.5)', LIST(1.5, 0)', LIST(2, 1)')
CHUDER(LIST(-200.5, 0.5)', LIST(1.5, 0)', LIST(2, 1)')
