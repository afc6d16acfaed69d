"A file written elsewhere holds a NaN and infinities: USE takes them by the rule of"
"the built-ins' results (an infinity is MAXPOS with its sign, a NaN 0), names each"
"object it repaired, and reads the rest of the file"
USE "nonfinite"
TYPE N, NM, X
"the NaN read as 0 doubles to 0; -MAXPOS times 2 overflows as it does anywhere"
Y = NM * 2
TYPE Y
"SAVE writes the repaired values, and USE reads them back without a word"
SAVE N, NM IN "again"
DELETE N, NM
USE "again"
TYPE N, NM
