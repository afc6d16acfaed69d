"a line ending in a backslash continues on the next"
A\
B
RETURN
"not reached: RETURN ends the do-file"
