"V' = -V over 4 time units from T0 (e^-4 = 0.018315639): right where the steps the spacing of T allows meet the tolerance, reported by the failure policy where they need it raised, refused where no tolerance below 0.1 passes them (the input's last lines: 1E16 and 1E17, which gave -0.27 and 81 without a word)"
FUNCTION V'T(T) = -V
"1E12 (spacing 1.2E-4): right, without a word"
INITIAL V(1E12) = 1
Z = INTEGRATE(V'T, LIST(1E12, 1E12 + 4)); TYPE Z(2, 2)
ABS(Z(2, 2)/EXP(-4) - 1) < 1E-4
"1E15 (spacing 0.125): the policy raises ERRFAC, and says why"
INITIAL V(1E15) = 1
Z = INTEGRATE(V'T, LIST(1E15, 1E15 + 4)); TYPE Z(2, 2)
ABS(Z(2, 2)/EXP(-4) - 1) < 1E-2
"Y' = Y past T = 709.78: the state overflows, and the run says so (was 'truncation error = nan'); Y(700) = e^700 = 1.0142320547350045E304 (the relative error grows with T for a growing solution: 0.9 % at 100, 7.7 % at 700), the row for 800 is not reached"
FUNCTION Y'T(T) = Y
INITIAL Y(0) = 1
Z = INTEGRATE(Y'T, LIST(0, 700, 800)); TYPE Z
ABS(Z(2, 2)/1.0142320547350045E304 - 1) < 0.1
"from 1E300 the smallest step is 1E288: the failure policy's reports, with values (was 'dy[1]: -nan')"
INITIAL Y(1E300) = 1
Z = INTEGRATE(Y'T, LIST(1E300, 2E300))
