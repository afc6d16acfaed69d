"Tricomi's U of negative a and 1 + a - b below x = b (b of the form with the larger a): values that fit come right without a report, values beyond the doubles are MAXPOS with their sign after the overflow report (references: mpmath hyperu and whitw at 60 and 90 digits, which agree)"
"U(-115.656, 79.218, 8.779) = 1.0858423E240; U(-94.781, 87.708, 37.71) = -7.1629591E177; U(-17.212, 111.963, 92.488) = 5.9460225E22; U(-0.182, 39.77, 4.937) = -7.6981006E18"
CHU(-115.656, 79.218, 8.779)
CHU(-94.781, 87.708, 37.71)
CHU(-17.212, 111.963, 92.488)
CHU(-0.182, 39.77, 4.937)
"beyond the doubles: U(-500.5, -100.2, 20) = -1.5020063E1070, - (through Kummer's relation); U(-300.3, 150.5, 10) = -1.0400505E739, -; U(-1200.5, 100.3, 3) = 6.4470759E3306, +"
CHU(-500.5, -100.2, 20)
CHU(-300.3, 150.5, 10)
CHU(-1200.5, 100.3, 3)
"U' = -a U(a + 1, b + 1, x): CHUDER(-115.656, 79.218, 8.779) = -5.6181809E240"
CHUDER(-115.656, 79.218, 8.779)
"Whittaker's W on the same U, U(-10.5, 19, 15): W(20, 9, 15) = 1.4184016E18, its derivative -1.9326329E18"
WHITW(20, 9, 15)
WHITWDER(20, 9, 15)
