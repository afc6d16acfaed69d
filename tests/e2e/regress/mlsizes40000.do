"Maximum-likelihood regressions of 40000 rows reach their estimates without a report from the trial steps on the way"
"MLOGREG: X = 0 in rows 1..20000 with categories 1 and 2 in 5000 and 15000 rows, X = 1 with 15000 and 5000: intercept log(1/3) = -1.0986123 (error sqrt(1/5000 + 1/15000) = .0163299), slope 2 log 3 = 2.1972246 (error .0230940); summed by blocks, the difference Hessian of 40000 rows gives them to the digits shown"
R = LIST(1:40000)
X = R > 20000
Y = (R <= 5000) + X *' (R <= 35000)
MLOGREG(X &' (2 - Y), 2, LIST(1, 2))
"POISREG: counts 1 at X = 0 and 2 at X = 1, 20000 rows each: slope log 2 = .69314718 (error sqrt(1/20000 + 1/40000) = .00866025), intercept 0 (error sqrt(1/20000) = .00707107), to the digits shown; its Hessian -40000, -40000; -40000, -60000 to 2E-7"
POISREG(X &' (1 + X), LIST(1, 2))
