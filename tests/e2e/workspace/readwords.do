"READ skips a word among the numbers and warns once: the first, its line"
"and how many; the numbers after it move up a place"
A = READ(air, 4, 6)
TYPE A
"headings, comments and quoted text are no words among numbers"
P = READ(plain, 2, 4)
TYPE P
O = READ(one, 1, 3)
"READON counts the lines of the file where it goes on"
R = READON(long, 2, 2)
R = READON(long, 2, 2)
TYPE R
"WARNSW = 0 silences the warning"
WARNSW = 0
A = READ(air, 4, 6)
