"Tricomi's U and Whittaker's W of complex arguments next to 0, by the two M of the convergent form (mpmath hyperu and whitw): U(-11.1, 15.5, 0.01 - 0.16i) = -3.6230221E28 + 1.6321061E28i, U(0.3, 1.6, 1E-30 (1 + i)) = 3.6026629E17 - 1.8356484E17i, W(0.5, 0.3, 1E-100 (1 + i)) = 5.2695639E-21 + 8.3461692E-22i"
MFORMAT = "10 1 3 0 10 1 1 1"
CHU(LIST(-11.1, 0)', LIST(15.5, 0)', LIST(0.01, -0.16)')
CHU(LIST(0.3, 0)', LIST(1.6, 0)', LIST(1E-30, 1E-30)')
WHITW(LIST(0.5, 0)', LIST(0.3, 0)', LIST(1E-100, 1E-100)')
