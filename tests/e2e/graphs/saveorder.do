"SAVE and USE keep the order of a window's members: TYPE W lists them, and VIEW draws them, as before"
DRAW C1 = LIST(1, 2, 3)
DRAW C2 = LIST(3, 2, 1)
TITLE T1 = "first" AT (.5, .5)
DRAW C3 = LIST(2, 2, 2)
TYPE W
SAVE W IN "ORDER"
DELETE W
USE "ORDER"
TYPE W
"a second round trip keeps it too"
SAVE W IN "ORDER2"
DELETE W
USE "ORDER2"
TYPE W
