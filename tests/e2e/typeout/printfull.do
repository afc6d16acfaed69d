"PRINT into a listing that cannot be written (a full disk) says so."
M = LIST(1, 2, 3)
PRINT M IN "fine"
TYPE FILE "fine.lst"
PRINT M IN "full"
