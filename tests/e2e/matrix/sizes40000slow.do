"The slowest of the 40000-row checks in a file of its own (each case has a minute, under the sanitizers too): duplicates over 40000 rows"
R = LIST(1:40000)
T = RDUP(R ^^ 2, -1, 1, 0, 1); (T(40000, 2) = 2)
