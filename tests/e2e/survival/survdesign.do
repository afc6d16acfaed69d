STATPSW = 0
"LAKATOS: 5 years, 20 steps a year, control failure 0.2 a year, hazard ratio 0.6"
Z = LIST(0)
PC = LIST(0.2)
"the log-rank size for power 0.8, then the power of that size"
LAKATOS(5, 1, 20, Z, Z, Z, PC, Z, 0.05, 0.8, 0.5, 1, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.6, 0)
LAKATOS(5, 1, 20, Z, Z, Z, PC, Z, 0.05, 0, 0.5, 1, 0, 210, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.6, 0)
"the binomial size of one period of one step: the two-proportion formula"
LAKATOS(1, 1, 1, Z, Z, Z, LIST(0.3), LIST(0.15), 0.05, 0.8, 0.5, 1, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)
"entry over the first year (52 weeks at one rate), loss and switching, a lag of 1/2 year"
W = LIST(52)
R = LIST(1)
LAKATOS(3, 1, 52, LIST(0.05), LIST(0.1), LIST(0.05), LIST(0.3), Z, 0.05, 0, 0.5, 0, 1, 300, 2, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0.6, 0, 0, 0, W, R)
"an argument the mode does not use may be undefined"
LAKATOS(1, 1, 1, Z, Z, Z, LIST(0.3), LIST(0.15), 0.05, UNDEFINED, 0.5, 1, 0, 100, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)
TYPE LAKMARKOV(5, 6)
"HBPOWER: 60 subjects a year for a year, followed one more; 50 replicates"
M1 = SHAPE(3, 2, LIST(0, 1, 1, 0.5, 4, 0))
M2 = SHAPE(3, 2, LIST(0, 1, 1, 0.8, 4, 0))
X = UNIRAN(3)
HBPOWER(M1, M2, 0.05, 60, 1, 1, 50)
"nobody fails: 0; alpha 1: -1 with the warning"
N = SHAPE(2, 2, LIST(0, 1, 9, 1))
HBPOWER(N, N)
HBPOWER(M1, M2, 1)
"more subjects than a replicate matrix holds: -1 with the warning (it was an allocation error)"
HBPOWER(M1, M2, 0.05, 1E300)
HBPOWER(M1, M2, 0.05, 1E9, 1)
