"Bulirsch's elliptic integrals with coefficients near the largest double and next to their pole: values that fit come without a report, those beyond the doubles are MAXPOS after an overflow report (right values from mpmath at 40 digits)"
"CEL(1, 1, a, b) = pi/4 (a + b): 1.5707963E308 for a = b = 1E308; 2.67E308 for a = b = 1.7E308, +MAXPOS after the report"
CEL(1, 1, 1E308, 1E308)
(ABS(CEL(1, 1, 1E308, 1E308)/1.5707963267948966E308 - 1) < 1E-15)
CEL(1, 1, 1.7E308, 1.7E308)
"CEL is linear in a and b: with p < 0 and with coefficients of both signs, 1E308 times the value of the unscaled ones, no report"
(ABS(CEL(0.5, -2, 1E308, -1E308)/1E308/CEL(0.5, -2, 1, -1) - 1) < 1E-15)
(ABS(CEL(0.3, 0.2, -1.7E308, 0.5E308)/1E308/CEL(0.3, 0.2, -1.7, 0.5) - 1) < 1E-15)
"EL2(1, 0, a, b) = a pi/4 for a = b: 7.8539816E307 for 1E308; linear in a and b beyond x = 1E150 too: 1E308 times EL2(1E200, 0.5, 1, -1) = -0.15964851 (a difference of terms near 2, so within 1E-14 of it)"
EL2(1, 0, 1E308, 1E308)
(ABS(EL2(1, 0, 1E308, 1E308)/7.853981633974483E307 - 1) < 1E-15)
(ABS(EL2(1E200, 0.5, 1E308, -1E308)/1E308/EL2(1E200, 0.5, 1, -1) - 1) < 1E-14)
(ABS(EL2(0.7, 0.3, -1.7E308, 1.2E308)/1E308/EL2(0.7, 0.3, -1.7, 1.2) - 1) < 1E-15)
"EL2(1, 0, 1.7E308, 1.7E308) = 1.335E308 fits; EL2(1E10, 0.9, 1.7E308, 1.7E308), 1.7E308 K(0.9) = 4.38E308, is +MAXPOS after the report"
EL2(1, 0, 1.7E308, 1.7E308)
EL2(1E10, 0.9, 1.7E308, 1.7E308)
"EL3 at upper limits whose square is beyond the doubles: the complete value Pi(0.5 | 0.5) = 2.7012878 (2.7012877620953510), odd in x; at 1E10 it is 2.7012877618125083"
EL3(1E300, 0.5, 0.5)
(ABS(EL3(1E300, 0.5, 0.5)/2.701287762095351 - 1) < 1E-15)
EL3(-1E300, 0.5, 0.5)
(ABS(EL3(1E60, 0.5, 0.5)/2.701287762095351 - 1) < 1E-15)
(ABS(EL3(1E10, 0.5, 0.5)/2.7012877618125083 - 1) < 1E-15)
(ABS(EL3(1E20, 0.5, 0.5)/CEL3(0.5, 0.5) - 1) < 1E-15)
"CEL3 next to its pole p = 5E-324: CEL3(0, p) = pi/(2 sqrt(p)) = 7.0668773E161 (7.066877263035343E161); CEL3(0.5, p) = 9.9940737E161 (9.994073669010640E161); CEL3(0, 1E-300) = 1.5707963E150"
CEL3(0, 5E-324)
(ABS(CEL3(0, 5E-324)/7.066877263035343E161 - 1) < 1E-15)
CEL3(0.5, 5E-324)
(ABS(CEL3(0.5, 5E-324)/9.99407366901064E161 - 1) < 1E-14)
CEL3(0, 1E-300)
"CEL3 far below its pole, where (1 - p)^2 leaves the doubles: as p -> -infinity CEL3(m, p) = -(K(m) - E(m))/(1 - p) to 1/p (Pi(n | m) = K - Pi(m/n | m) for n > 1), -5.0343080E-201 at p = -1E200 and -5.0343080E-301 at -1E300 for m = 0.5 (K - E = 0.50343079625369642); CEL there with coefficients near the largest double is 1E308 times CEL of the unscaled ones"
CEL3(0.5, -1E200)
(ABS(CEL3(0.5, -1E200)/(-5.034307962536964E-201) - 1) < 1E-14)
(ABS(CEL3(0.5, -1E300)/(-5.034307962536964E-301) - 1) < 1E-14)
(ABS(CEL(0.5, -1E300, 1E308, -1.7E308)/1E308/CEL(0.5, -1E300, 1, -1.7) - 1) < 1E-14)
