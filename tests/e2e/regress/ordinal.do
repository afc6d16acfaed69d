"Cumulative-logit regression from the default start on ordinary data, beside R"
"(polr polished by Newton's steps on the exact likelihood; the same fits and"
"more in tests/stats/regress/data/ordinal.txt)."
"R's stackloss, stack.loss in tertiles on Air.Flow, Water.Temp, Acid.Conc.:"
"thresholds 61.88287 (SE 29.532) and 72.81230 (34.799), slopes .5715085"
"(.33517), 1.543804 (.82224), .0140437 (.17293), log-likelihood -7.9715117"
AF = LIST(80, 80, 75, 62, 62, 62, 62, 62, 58, 58, 58, 58, 58, 58, 50, 50, 50, 50, 50, 56, 70)
WT = LIST(27, 27, 25, 24, 22, 23, 24, 24, 23, 18, 18, 17, 18, 19, 18, 18, 19, 19, 20, 20, 20)
AC = LIST(89, 88, 90, 87, 87, 87, 93, 93, 87, 80, 89, 88, 82, 93, 89, 86, 72, 79, 80, 82, 91)
C = LIST(3, 3, 3, 3, 2, 2, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 2, 2)
TYPE CORLREG(AF &' WT &' AC &' (C = 1) &' (C = 2) &' (C = 3), 3)
TYPE SOSQ
"the columns in the opposite order: the same fit, the slopes in that order"
TYPE CORLREG(AC &' WT &' AF &' (C = 1) &' (C = 2) &' (C = 3), 3)
"R's airquality (its 111 complete rows), Ozone in tertiles on Solar.R, Wind"
"and Temp: thresholds 13.21572 (3.0335) and 16.23196 (3.2542), slopes"
".00729892 (.0027584), -.3772057 (.086846), .2185787 (.03859),"
"log-likelihood -67.356894"
A = READ("airquality.dat", 111, 4)
K = A COL 1
D = (A COL LIST(2, 3, 4)) &' (K = 1) &' (K = 2) &' (K = 3)
TYPE CORLREG(D, 3)
"Solar.R in hundreds: its slope .729892 (.27584), the rest the same"
D2 = (A COL 2)/100 &' (A COL LIST(3, 4)) &' (K = 1) &' (K = 2) &' (K = 3)
TYPE CORLREG(D2, 3)
"Temp, Wind, Solar.R: the slopes in that order"
D3 = (A COL LIST(4, 3, 2)) &' (K = 1) &' (K = 2) &' (K = 3)
TYPE CORLREG(D3, 3)
"MLOGREG of the same (multinom, class 3 the reference): class 1 -.009404236"
"(.0059895), .9549947 (.27353), -.6656362 (.17121), intercept 46.58569"
"(12.695); class 2 -.00301444 (.0055529), .7677166 (.26046), -.5503262"
"(.16662), 38.91336 (12.348); log-likelihood -59.357766"
TYPE MLOGREG(A COL LIST(2, 3, 4, 1), 3, LIST(1, 1, 1, 2)), SOSQ
"POISREG of the class number (glm): .0008449166 (.00085695), -.03676046"
"(.022988), .02473951 (.0089554), intercept -1.09458 (.83305)"
TYPE POISREG(A COL LIST(2, 3, 4, 1), LIST(1, 1, 1, 2)), SOSQ
