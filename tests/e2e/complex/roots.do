"polynomial roots: ZROOT from rows (power, coefficient), PROOT from a column"
MFORMAT = "10 1 3 0 6 1 1 1"
ZROOT(LIST(2, 1)' & LIST(0, 2)' & LIST(1, -3)')
ZROOT(LIST(0, -6)' & LIST(1, 11)' & LIST(2, -6)' & LIST(3, 1)')
ZROOT(LIST(2, 1)' & LIST(0, 2)')
ZROOT(LIST(1, 1, 0)' & LIST(0, 0, -1)')
ZROOT(LIST(0, 1)' & LIST(2, 1)' & LIST(4, 1)')
"x^4 - 1 and x^3 - 1, from 0"
ZROOT(LIST(0, -1)' & LIST(4, 1)')
ZROOT(LIST(0, -1)' & LIST(3, 1)')
ZROOT(LIST(0, 5)')
PROOT(LIST(1, -3, 2))
PROOT(LIST(1, -6, 11, -6))
PROOT(LIST(1, 0, 0, -1))
PROOT(LIST(1, -1, 0, 0))
PROOT(LIST(2, 4))
PROOT(LIST(1, 0) &' LIST(0, -1))
PROOT(LIST(1, -3, 2), LIST(5, 6))
