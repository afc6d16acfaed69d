"Tricomi's U of large negative a and 1 + a - b, and Ei of complex z beyond Re z = 709: values that fit come right without a report, values beyond the doubles are MAXPOS with their sign after the overflow report (references: mpmath hyperu, whitw and e1 at 30 digits)"
"U(-60.3, 2.1, 50) = -1.7911794E92; U(-100.25, 1.5, 200) = 9.3242387E199; U(-150.7, 20.3, 80) = 1.0283450E283; U(-71.571, 36.581, 76.57) = 2.0214620E119; U(-11.916, 2.349, 4.366) = 1468268484.6"
CHU(-60.3, 2.1, 50)
CHU(-100.25, 1.5, 200)
CHU(-150.7, 20.3, 80)
CHU(-71.571, 36.581, 76.57)
CHU(-11.916, 2.349, 4.366)
"beyond the doubles: U(-300.3, 1.5, 100) = 4.7668872E635, +; U(-350.6, 5.2, 50) = -7.8703522E752, -; U(-500.5, -100.2, 120) = 3.4357966E1130, + (through Kummer's relation)"
CHU(-300.3, 1.5, 100)
CHU(-350.6, 5.2, 50)
CHU(-500.5, -100.2, 120)
"U' = -a U(a + 1, b + 1, x): CHUDER(-60.3, 2.1, 50) = -1.3017150E92"
CHUDER(-60.3, 2.1, 50)
"Whittaker's W on the same U: W(25, 0.3, 40) = 2.1971017E24, its derivative 2.5408856E23"
WHITW(25, 0.3, 40)
WHITWDER(25, 0.3, 40)
"EXPINT(z) = -E1(-z), the cut's side by the sign of Im z (-pi i on the real axis, +0 i): at 709.9, 2.8514686E305 - pi i; at 710 + 3i, (-3.1174456E305, 4.5784818E304); at 705 - 2i, (-8.8425344E302, -1.9467255E303)"
EXPINT(LIST(709.9, 0)')
EXPINT(LIST(710, 3)')
EXPINT(LIST(705, -2)')
"beyond the doubles: at 1000 + i, (1.0671605E431, 1.6583505E431), +MAXPOS each; at 800 - 3000i, (-3.4509630E342, -8.7750056E343), -MAXPOS each; at 1000, (1.9720451E431, -pi)"
EXPINT(LIST(1000, 1)')
EXPINT(LIST(800, -3000)')
EXPINT(LIST(1000, 0)')
