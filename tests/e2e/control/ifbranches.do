"IF branches: a bracket that encloses the whole branch is unwrapped, one that encloses a part stays"
"The right value is given beside each statement"
X = IF 1 THEN (4+2)/2 ELSE 0; TYPE X    /* 3 */
X = IF 0 THEN 0 ELSE (4+2)/2; TYPE X    /* 3 */
X = IF 1 THEN [2+3]*2 ELSE 0; TYPE X    /* 10 */
X = IF 0 THEN 0 ELSE [2+3]*2; TYPE X    /* 10 */
X = IF 1 THEN 2*(1+2) ELSE 0; TYPE X    /* 6 */
X = IF 1 THEN (4+2) ELSE 0; TYPE X      /* 6 */
X = IF 1 THEN ((1+1))*(1+2) ELSE 0; TYPE X    /* 6 */
X = IF 1 THEN (1+2)*(2+2) ELSE 0; TYPE X      /* 12 */
IF 1 THEN (1+2)*3                       /* 9 */
IF 0 THEN 0 ELSE (1+2)*3                /* 9 */
IF 1 THEN IF 1 THEN (1+2)*3 ELSE 0      /* 9 */
IF 1 THEN {A = 1; B = 2} ELSE {A = 3}
TYPE A, B
IF 0 THEN {A = 1} ELSE {A = 3; B = 4}
TYPE A, B
IF 1 THEN {TYPE "braced, before a comment"} /* a note */
IF 1 THEN {
  TYPE "braced over lines"
  C = 7 }
TYPE C
IF 1 THEN { TYPE "a bracket in quotes: )" }
"Inside a FUNCTION body"
FUNCTION G(X) = IF X THEN (4+2)/2 ELSE (1+2)*3
G(1)    /* 3 */
G(0)    /* 9 */
"A branch inside an argument list ends at a comma of its own depth"
MAX(IF 1 THEN 1 ELSE 6, 2)              /* 2 */
MAX(IF 0 THEN 1 ELSE 6, 2)              /* 6 */
MAX(5, IF 1 THEN 1 ELSE 6, 2)           /* 5 */
MAX(0, IF 1 THEN 1 ELSE 6, 2)           /* 2 */
MAX(0, 2, IF 1 THEN 7 ELSE 6)           /* 7 */
MAX(0, 2, IF 0 THEN 7 ELSE 6)           /* 6 */
MAX(IF 1 THEN (1+2)*3 ELSE 6, 2)        /* 9 */
MAX(IF 1 THEN MIN(1, 9) ELSE 6, 2)      /* 2 */
MAX(IF 1 THEN IF 0 THEN 1 ELSE 8 ELSE 6, 2)   /* 8 */
MAX((IF 1 THEN 1 ELSE 6), 2)            /* 2 */
L = LIST(IF 1 THEN 1 ELSE 2, 3, 4); TYPE L'
L = LIST(3, IF 0 THEN 1 ELSE (2+1)*2, 4); TYPE L'
L = LIST(3, 4, IF 1 THEN (1+1)*5 ELSE 2); TYPE L'
L = LIST(IF 1 THEN [1+1]*5 ELSE 2, IF 0 THEN 0 ELSE 7); TYPE L'
"At statement level the ELSE part runs on past a comma"
D = 9
IF 1 THEN TYPE A ELSE TYPE B, D
IF 0 THEN TYPE A ELSE TYPE B, D
