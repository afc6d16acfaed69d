"EXIT ends the program at once with status 0"
EXIT
"not reached"
