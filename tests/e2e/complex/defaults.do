"Confluent and Whittaker functions with their defaulted arguments left out: B or MU 0, X 1"
MFORMAT = "10 1 3 0 6 1 1 1"
R = LIST(1, 0)'
WHITM(1)
WHITM(1, 0.5)
WHITM(1, 0, 1)
WHITW(0.5)
WHITMDER(1, 0.5)
WHITWDER(0.5)
WHITM(R)
WHITW(0.5*R, 0.3*R)
CHM(1)
CHM(1, 2)
CHM(R, 2*R)
CHMDER(1, 2)
CHUDER(1, 1)
CHUDER(R)
"CHU of real arguments takes all three"
CHU(1, 2)
