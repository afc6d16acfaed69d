"Bessel functions of a complex argument at 0: J and I of order 0 are 1, of Re NU > 0 are 0"
BESSJ(LIST(0, 0)', 0)
BESSI(LIST(0, 0)', LIST(2, 1)')
"K has no value at 0: refused by its name for every order (the statements below, from the terminal)"
