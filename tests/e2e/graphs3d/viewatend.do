"the prompt >> of the 3D view at the end of the input ends the view, and the do-file goes on: it ended the run there, the statements after it never run, with status 0"
M = SHAPE(12, 3)
K = 0
FOR I = 1:4 { FOR J = 1:3 { K = K + 1; M(K, 1) = 2*I; M(K, 2) = J; M(K, 3) = I + J } }
DRAW S = M LINETYPE 17
VIEW
TYPE "after the view"
