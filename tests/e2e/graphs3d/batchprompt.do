"in a batch run a line at the prompt >> that is no view-control command ends the"
"view prompt and runs as a statement; the commands before it are taken"
M = SHAPE(12, 3)
K = 0
FOR I = 1:4 { FOR J = 1:3 { K = K + 1; M(K, 1) = 2*I; M(K, 2) = J; M(K, 3) = I + J } }
DRAW S = M LINETYPE 17
