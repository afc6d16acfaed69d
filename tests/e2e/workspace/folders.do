"A folder given as a file name is refused by each reader with its message for a file it cannot open"
A = READ("sub")
