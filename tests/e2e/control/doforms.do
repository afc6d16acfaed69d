"DO of a do-file, of a string variable and of a string literal naming a file"
DO SUB
T = "X = 7; TYPE X"
DO T
DO "other.txt"
"after the nested do-files"
