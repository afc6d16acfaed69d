"EXIT ends the program at once; in a batch run with no error before it, with status 0"
EXIT
"not reached"
