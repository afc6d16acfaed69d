"Complex quotients whose products leave the doubles while the quotient does not: each row follows its true value"
"(1E300)/(1E10) = 1E290"
CDIV(LIST(1E300, 0)', LIST(1E10, 0)')
"(1E200 + 1E200 i)/(1E150 + 2E150 i) = (3 - i)/5 times 1E50 = 6E49 - 2E49 i"
CDIV(LIST(1E200, 1E200)', LIST(1E150, 2E150)')
"(1E-170 + 1E-170 i)/(1E-150 + 2E-150 i) = 6E-21 - 2E-21 i"
CDIV(LIST(1E-170, 1E-170)', LIST(1E-150, 2E-150)')
"(1 + 2 i)/(3 + 4 i) = 0.44 + 0.08 i, the plain form"
CDIV(LIST(1, 2)', LIST(3, 4)')
