"higher derivatives of ATAN2 in the ordinary form, no scaling carried into each further one: the fourth of a nested ATAN2 and the sixth of ATAN2(X, 1) fit the node pool (SymPy: 0.27652809856571118, -8.8219223628119796, 18.111868262918449; the sixth and the fourth stopped with the pool full)"
FUNCTION G(X) = ATAN2(ATAN2(ATAN2(X, 1), 2), 3)
NFORMAT = "%.17g"
TYPE G'X'X'X'X(0.7)
TYPE G'X
FUNCTION A(X) = ATAN2(X, 1)
TYPE A'X'X'X'X'X(0.7), A'X'X'X'X'X'X(0.7)
TYPE A'X'X
"a derivative that does not fit in the pool is named"
TYPE A'X'X'X'X'X'X'X'X(0.7)
