"integer orders of BESSI at arguments whose e^x lies far beyond the doubles answer at once with the overflow report"
"(Miller's recurrence took 1.7e9 steps at 2^53, and its start overflowed an int at 2E16)"
TYPE BESSI(9007199254740992, 30)
TYPE BESSI(2E16, 30)
TYPE BESSI(1.0000001E8, 10000)
"just below, the recurrence gives the same"
TYPE BESSI(1E8, 30)
"and an argument of moderate size keeps its value"
TYPE BESSI(100, 30)
