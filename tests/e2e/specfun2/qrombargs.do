"QROMB refuses what it cannot use: each error ends the do-file, so they are typed"
FUNCTION F(X) = X^3
