"VIEW in a do-file run in batch, and DOSTEP: their pauses read nothing, so every line of the input reaches its own prompt"
DRAW C = LIST(1, 3, 2)
VIEW
"the 3D view commands follow at the prompt >> after VIEW of a 3D window"
M = SHAPE(12, 3)
K = 0
FOR I = 1:4 { FOR J = 1:3 { K = K + 1; M(K, 1) = 2*I; M(K, 2) = J; M(K, 3) = I + J } }
DELETE W
DRAW S = M LINETYPE 17
VIEW
DOSTEP = 1
X = KREAD()
X
DOSTEP = 0
