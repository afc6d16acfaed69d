"NIST StRD Misra1a and MGH09 read from their data files, the models and"
"their derivative functions as user functions; certified values:"
"Misra1a B1 2.3894212918E+02 (sd 2.7070075241E+00), B2 5.5015643181E-04"
"(sd 7.2668688436E-06), residual sum of squares 1.2455138894E-01;"
"MGH09 B1 1.9280693458E-01, B2 1.9128232873E-01, B3 1.2305650693E-01,"
"B4 1.3606233068E-01, residual sum of squares 3.0750560385E-04"
D = READ("Misra1a.dat", 1000, 2)
FUNCTION F(X) = B1*(1-EXP(-B2*X))
FUNCTION F'B1(X) = 1-EXP(-B2*X)
FUNCTION F'B2(X) = B1*X*EXP(-B2*X)
TOLSOS = 0
MAXITER = 1000
LSQRPT = 0
B1 = 500
B2 = 1E-4
FIT (B1, B2), F TO D
TYPE B1, B2, SOSQ, STDEST
B1 = 250
B2 = 5E-4
FIT (B1, B2), F TO D
TYPE B1, B2, SOSQ, STDEST
E = READ("MGH09.dat", 1000, 2)
FUNCTION G(X) = C1*(X^2+X*C2) / (X^2+X*C3+C4)
FUNCTION G'C1(X) = (X^2+X*C2) / (X^2+X*C3+C4)
FUNCTION G'C2(X) = C1*X / (X^2+X*C3+C4)
FUNCTION G'C3(X) = -C1*(X^2+X*C2)*X / (X^2+X*C3+C4)^2
FUNCTION G'C4(X) = -C1*(X^2+X*C2) / (X^2+X*C3+C4)^2
C1 = 0.25
C2 = 0.39
C3 = 0.415
C4 = 0.39
FIT (C1, C2, C3, C4), G TO E
TYPE C1, C2, C3, C4, SOSQ
"the same with numeric partial derivatives, and the final report"
SYMDSW = 0
LSQRPT = 8
TOLSOS = 1E-8
C1 = 0.25
C2 = 0.39
C3 = 0.415
C4 = 0.39
FIT (C1, C2, C3, C4), G TO E
