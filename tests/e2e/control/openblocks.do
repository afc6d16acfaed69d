"an open brace, bracket, quote or comment at the end of a do-file, of a"
"text run or of the input is a syntax error that names where it opened;"
"the lines of the file or input that called it run as statements"
