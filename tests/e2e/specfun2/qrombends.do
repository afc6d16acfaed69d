"QROMB's rule evaluates the integrand at both ends: one infinite there is refused by name, in either orientation, after its own report (each error ends the do-file, so they are typed); one beyond the doubles next to the end as well (EXP at 710) is finite there, and its integral, 2.2E308, is MAXPOS after the report"
FUNCTION L(X) = LOG(X)
FUNCTION R(X) = 1/SQRT(X)
NFORMAT = "-1 17 0 0 2 0"
"away from the singular end, the closed forms: 2 ln 2 - 1 and 1"
QROMB(L, 1, 2, 1E-12) - (2*LOG(2) - 1)
QROMB(L, 2, 1, 1E-12) + (2*LOG(2) - 1)
QROMB(R, 0.25, 1, 1E-12) - 1
