"PRINT and STRVAL of a built-in take its help text whole, with no menu."
PRINT SIN IN "sin"
TYPE FILE "sin.lst"
S = STRVAL(SIN)
TYPE S
TYPE "the next statement runs"
