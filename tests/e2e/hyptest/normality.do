"D'Agostino normality tests on the stopping distances of 50 cars (R: cars; scipy: skewtest Z = 2.3128, kurtosistest Z = 0.7974, normaltest 5.985)"
D = LIST(2, 10, 4, 22, 16, 10, 18, 26, 34, 17, 28, 14, 20, 24, 28, 26, 34, 34, 46, 26, 36, 60, 80, 20, 26, 54, 32, 40, 32, 40, 50, 42, 56, 76, 84, 36, 46, 68, 32, 48, 52, 56, 64, 66, 54, 70, 92, 93, 120, 85)
SKEWT(D)
KURTT(D)
NORMT(D)
"a platykurtic sample: a real cube root of a negative number, no domain error"
STATPSW = 0
KURTT(LIST(0, 0, 0, 0, 1, 1, 1, 1))
