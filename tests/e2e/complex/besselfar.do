"Complex Bessel functions of an argument large beside the order: J, Y of orders 12 to 24 at |z| = 30"
NFORMAT = "-1 15 0 0 2 0"
W = BESSJ(LIST(30, 0)', 24)
TYPE W
W = BESSJ(LIST(30, 5)', 12)
TYPE W
V = BESSY(LIST(30, 0)', 24.3)
TYPE V
"J of a negative integer order, and J, I of orders beyond |z| off the axis"
BESSJ(LIST(1.5, 2)', LIST(-3, 0)')
BESSJ(LIST(1.5, 2)', LIST(3, 0)')
BESSI(LIST(20, 15)', LIST(40.5, 10)')
BESSK(LIST(25, -4)', LIST(30.5, 0)')
"Far arguments end at once: the value, the largest number after an overflow report, or 0 after an underflow report"
TYPE BESSY(LIST(1) &' LIST(1E9), 5)
TYPE HANKEL2(LIST(1) &' LIST(1E9), 1000)
TYPE BESSJ(LIST(1E5) &' LIST(1), 300.5)
TYPE BESSK(LIST(1E9) &' LIST(1), 5.5)
"Hankel functions beyond the doubles, and next to them"
TYPE HANKEL2(LIST(1) &' LIST(1000), 1000)
TYPE HANKEL2(LIST(1) &' LIST(300), 1000)
TYPE HANKEL2(LIST(0) &' LIST(2), 200)
TYPE HANKEL2(LIST(1) &' LIST(1E4), 1000)
TYPE HANKEL1(LIST(1) &' LIST(-1E4), 10)
