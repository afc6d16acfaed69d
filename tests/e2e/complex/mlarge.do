"Kummer's M of complex arguments with large parameters (mpmath hyp1f1): M(2.5, -119.4 - 2.9i, 133 - 20i) = 9.6415576E116 - 3.5567783E116i, where e^z z^(a-b) alone overflowed; M(137.7, -137.9, -11.8 + 18.4i) = -1.0193161E23 - 2.8299045E22i (it was 0 after a 0/0 report, then 2E-5 off with the warning of its estimate; the series summed in double-double keeps it)"
MFORMAT = "10 1 3 0 10 1 1 1"
CHM(LIST(2.5, 0)', LIST(-119.4, -2.9)', LIST(133, -20)')
CHM(LIST(137.7, 0)', LIST(-137.9, 0)', LIST(-11.8, 18.4)')
"WHITM and CHMDER rest on CHM: M(-15.16 - 8.71i, -27.97 + 1.05i, -20.91 + 57.63i) is 3.8711728E20 - 9.0581356E20i (mpmath), WHITM(1.175 + 9.235i, -14.485 + 0.525i, -20.91 + 57.63i) = -0.39631274 + 1.1896191i, CHMDER(-16.16 - 8.71i, -28.97 + 1.05i, -20.91 + 57.63i) = 5.0171532E20 - 3.7070606E20i; beyond the forms in doubles (each value wrong and warned), right by the series in double-double"
CHM(LIST(-15.16, -8.71)', LIST(-27.97, 1.05)', LIST(-20.91, 57.63)')
WHITM(LIST(1.175, 9.235)', LIST(-14.485, 0.525)', LIST(-20.91, 57.63)')
CHMDER(LIST(-16.16, -8.71)', LIST(-28.97, 1.05)', LIST(-20.91, 57.63)')
"Where no form serves M it is refused by the built-in's name (0 and the range warning), as U is: M(180.35 - 3.13i, -177.88 + 3.97i, -639.2 + 87.37i) is -4.7094320E19 + 2.6463055E19i and M(-143.87 - 4.24i, -50.82 + 4.71i, 96.78 + 68.2i) -2.6338794E80 - 8.6444313E81i (mpmath); CHM gave 6.8E-123 with the warning 'about 1.0e+00' and a value 1E14 times too large with 'about 3.4e-01'. CHMDER, WHITM and WHITMDER on that M are refused by their own names"
CHM(LIST(180.35, -3.13)', LIST(-177.88, 3.97)', LIST(-639.2, 87.37)')
CHM(LIST(-143.87, -4.24)', LIST(-50.82, 4.71)', LIST(96.78, 68.2)')
CHMDER(LIST(-144.87, -4.24)', LIST(-51.82, 4.71)', LIST(96.78, 68.2)')
WHITM(LIST(118.46, 6.595)', LIST(-25.91, 2.355)', LIST(96.78, 68.2)')
WHITMDER(LIST(118.46, 6.595)', LIST(-25.91, 2.355)', LIST(96.78, 68.2)')
