"The first clash asks; the answer R renames this object and every later one without asking again. A renamed function is defined under its new name."
X = 1
Y = 2
FUNCTION F(T) = T+100
SAVE X, Y, F IN "c"
X = 10
Y = 20
FUNCTION F(T) = T+200
USE "c"
TYPE X, XA, Y, YA, F(1), FA(1)
TYPE F, FA
"a second USE asks again and appends another A"
USE "c"
TYPE XAA, FAA(1)
