"A window whose saved aspect gives it no finite coordinates, or is no screen's (tiny, or MAXPOS), is refused as damaged."
DRAW C1 = LIST(1, 2, 3)
SAVE W IN "good"
DELETE W
USE "good"
TYPE W
DELETE W
USE "tiny"
