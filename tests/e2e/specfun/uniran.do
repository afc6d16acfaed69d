"the uniform generator: a seed makes a run repeatable"
NFORMAT = "-1 16 0 0 2 0"
UNIRAN(-1)
UNIRAN(0)
UNIRAN(1)
UNIRAN(0)
A = UNIRAN(123.5, 10, 20)
B = UNIRAN(123.5, 10, 20)
A - B
UNIRAN(0, 5, 7)
"ABS of a two-element matrix is its modulus as a complex number"
ABS(LIST(3, 4))
ABS((LIST(3, 4))')
ABS(LIST(1, 2, 3))
