"Bessel functions next to the largest number: every finite value, and MAXPOS with the overflow report only beyond it"
NFORMAT = "-1 16 0 0 2 0"
BESSK(54.157994017043045, 396.2969100771228)
BESSK(10, 245.5)
BESSY(0.37273371891334045, 126.09062960040568)
BESSK(800, 1500.5)
BESSK(800, 1500)
"I beyond x = 709.78, where e^x overflows and I does not yet"
BESSI(710)
BESSI(712, 1)
BESSI(710, 0.5)
BESSI(800, 1000.3)
BESSI(20, -200.3)
"beyond the largest number"
BESSY(1, 200)
BESSK(1, 200.3)
BESSK(1, 200)
BESSI(715)
BESSI(9E105, 1000.3)
BESSJ(2, -250.5)
"the Hankel functions and Y far from the real axis, orders of 10 and more"
HANKEL1(LIST(24.063195847513775, 10.450972095584895)', 13)
HANKEL2(LIST(24.063195847513775, -10.450972095584895)', 13)
HANKEL1(LIST(0.6, -27)', 43)
HANKEL2(LIST(0.6, -27)', 43)
BESSY(LIST(0.6, -27)', LIST(43, 0)')
