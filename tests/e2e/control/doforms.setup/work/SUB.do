"in SUB.do"
Y = 1
TYPE Y
