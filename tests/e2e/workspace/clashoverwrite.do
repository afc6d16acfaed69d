"The answer O overwrites the clashing objects, whatever they held."
X = 1
S = "text"
FUNCTION F(T) = T+100
SAVE X, S, F IN "c"
DELETE X, S
X = (1:3)'
S = 5
FUNCTION F(T) = T+200
USE "c"
TYPE X, S, F, F(1)
