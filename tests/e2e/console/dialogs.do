ECHODO = 0
C(1,1) = "linear"
C(2,1) = "quadratic"
C(3,1) = "cubic"
K1 = MENUCHOICE("Which fit?", C, 2)
K2 = MENUCHOICE("Which fit?", C, 2)
K3 = MENUCHOICE("Which fit?", C, 9)
K4 = MENUCHOICE("Title only")
K5 = MENUCHOICE("")
TYPE K1, K2, K3, K4, K5
ECHODO = 1
K = MENUCHOICE("Which fit?", C)
P(1,1) = "model"
P(2,1) = "data"
I(1,1) = "exp"
S = GETSTRINGS("Fit", P, I, 7)
ECHODO = 0
S = GETSTRINGS("Fit", P, I, 7)
TYPE S
