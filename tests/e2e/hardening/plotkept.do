"a PLOT over an existing file that keeps it says so"
PLOTDEV = "PSL"
DRAW LIST(1, 2, 3)
PLOT IN "big"
PLOT IN "big"
TYPE "after"
