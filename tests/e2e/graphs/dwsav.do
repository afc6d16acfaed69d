"the window W is read from DW.SAV when a graph statement needs it and it does not exist"
"IN W names the window: a default W, DW.SAV not consulted"
XAXIS IN W
WINDOWLIMITS(W)
DELETE W
"without IN: W from DW.SAV of the program's folder, with its members"
XAXIS
WINDOWLIMITS(W)
TYPE TITLES
"a DW.SAV in FILEDIR comes first"
LIMITS 0 TO 2, 0 TO 2
SAVE W IN "DW"
DELETE W
TITLE "x"
WINDOWLIMITS(W)
TYPE DW.SAV
