TYPE NAMESW, LINELEN
TYPE CONSETS
NULLM
TYPE "a string"
TYPE FILE "notes.txt"
TYPE FILE "nothere.txt"
TYPE DIR "*.txt"
TYPE DIR "nodir/*"
TYPE "not reached"
