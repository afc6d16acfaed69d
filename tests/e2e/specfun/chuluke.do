"U, U' and W where Luke's approximation was taken beyond its bound (mpmath, tests/specfun/data/chufar_ref.txt): 1.7348143E16, 7.1878653E15, 6.1300990E17, 27935211.98 (was 27935211.40, silent), -147456447.7, 2.2772098E23"
CHU(0.5, 50, 10)
CHU(0.2, 50, 10)
CHU(2.0047, 72.17, 18.76)
CHU(0.2, 20, 3)
CHUDER(0.2, 20, 3)
WHITW(14.3, 14.5, 3)
"the same through the complex form: 1.7348143E16 + 0i"
CHU(LIST(0.5, 0), LIST(50, 0), LIST(10, 0))
"B far below 0: 9.9999800E-7, 9.9999980E-8, 2236.0685, U' -9.9999970E-15"
CHU(1, -1E6, 1)
CHU(1, -1E7, 1)
CHU(-0.5, -5E6, 2)
CHUDER(1, -1E7, 1)
"x beyond 1E150, where Luke's form leaves the doubles, the asymptotic series: x^-a = 1E-100 and 1E125 (both warned r9chu and gave 0)"
CHU(0.5, 0.3, 1E200)
CHU(-0.5, -1E16, 1E250)
"x - B beyond 1E290, where the integrand's peak leaves the doubles: refused by the built-in's name (they gave 0 without a word)"
CHU(0.5, -1E300, 1)
CHUDER(0.5, -1E300, 1)
