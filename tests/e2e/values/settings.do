"settings take effect at once"
ECHODO = 0
"this line is not echoed"
ECHODO = 1
"echoed again"
MFORMAT = "6 0 1 0 6 0 1 1"
M = (1:3)' & (4:6)'
M
