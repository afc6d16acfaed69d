"NIST StRD nonlinear problems of average and higher difficulty from both certified starts,"
"under TOLSOS 1E-8 and MAXITER 1000, beside the certified residual sum of squares and R's nls"
"from the same start. A CONVERGED fit with a parameter beyond 1E30, an error of MAXPOS or a"
"model that overflowed at the best point is followed by a warning that says so"
MATHEX = 0
LSQRPT = 8
TOLSOS = 1E-8
MAXITER = 1000
PI = 3.141592653589793238462643383279
D = READ("ENSO.dat", 168, 2)
FUNCTION F(X) = B1 + B2*COS(2*PI*X/12) + B3*SIN(2*PI*X/12) + B5*COS(2*PI*X/B4) + B6*SIN(2*PI*X/B4) + B8*COS(2*PI*X/B7) + B9*SIN(2*PI*X/B7)
"ENSO start 1 (11.0, 3.0, 0.5, 40.0, -0.7, -1.3, 25.0, -0.3, 1.4): certified sum 7.8853978668E+02; R's nls: sum 7.8853978671E+02"
B1 = 11.0
B2 = 3.0
B3 = 0.5
B4 = 40.0
B5 = -0.7
B6 = -1.3
B7 = 25.0
B8 = -0.3
B9 = 1.4
FIT (B1, B2, B3, B4, B5, B6, B7, B8, B9), F TO D
"ENSO start 2 (10.0, 3.0, 0.5, 44.0, -1.5, 0.5, 26.0, -0.1, 1.5): certified sum 7.8853978668E+02; R's nls: sum 7.8853978671E+02"
B1 = 10.0
B2 = 3.0
B3 = 0.5
B4 = 44.0
B5 = -1.5
B6 = 0.5
B7 = 26.0
B8 = -0.1
B9 = 1.5
FIT (B1, B2, B3, B4, B5, B6, B7, B8, B9), F TO D
D = READ("Gauss3.dat", 250, 2)
FUNCTION F(X) = B1*EXP(-B2*X) + B3*EXP(-(X-B4)^2/B5^2) + B6*EXP(-(X-B7)^2/B8^2)
"Gauss3 start 1 (94.9, 0.009, 90.1, 113.0, 20.0, 73.8, 140.0, 20.0): certified sum 1.2444846360E+03; R's nls: sum 1.2444846360E+03"
B1 = 94.9
B2 = 0.009
B3 = 90.1
B4 = 113.0
B5 = 20.0
B6 = 73.8
B7 = 140.0
B8 = 20.0
FIT (B1, B2, B3, B4, B5, B6, B7, B8), F TO D
"Gauss3 start 2 (96.0, 0.0096, 80.0, 110.0, 25.0, 74.0, 139.0, 25.0): certified sum 1.2444846360E+03; R's nls: sum 1.2444846360E+03"
B1 = 96.0
B2 = 0.0096
B3 = 80.0
B4 = 110.0
B5 = 25.0
B6 = 74.0
B7 = 139.0
B8 = 25.0
FIT (B1, B2, B3, B4, B5, B6, B7, B8), F TO D
D = READ("Hahn1.dat", 236, 2)
FUNCTION F(X) = (B1 + B2*X + B3*X^2 + B4*X^3) / (1 + B5*X + B6*X^2 + B7*X^3)
"Hahn1 start 1 (10, -1, 0.05, -0.00001, -0.05, 0.001, -0.000001): certified sum 1.5324382854E+00; R's nls: sum 1.5324382854E+00"
B1 = 10
B2 = -1
B3 = 0.05
B4 = -0.00001
B5 = -0.05
B6 = 0.001
B7 = -0.000001
FIT (B1, B2, B3, B4, B5, B6, B7), F TO D
"Hahn1 start 2 (1, -0.1, 0.005, -0.000001, -0.005, 0.0001, -0.0000001): certified sum 1.5324382854E+00; R's nls: sum 1.5324382854E+00"
B1 = 1
B2 = -0.1
B3 = 0.005
B4 = -0.000001
B5 = -0.005
B6 = 0.0001
B7 = -0.0000001
FIT (B1, B2, B3, B4, B5, B6, B7), F TO D
D = READ("Kirby2.dat", 151, 2)
FUNCTION F(X) = (B1 + B2*X + B3*X^2) / (1 + B4*X + B5*X^2)
"Kirby2 start 1 (2, -0.1, 0.003, -0.001, 0.00001): certified sum 3.9050739624E+00; R's nls: sum 3.9050739624E+00"
B1 = 2
B2 = -0.1
B3 = 0.003
B4 = -0.001
B5 = 0.00001
FIT (B1, B2, B3, B4, B5), F TO D
"Kirby2 start 2 (1.5, -0.15, 0.0025, -0.0015, 0.00002): certified sum 3.9050739624E+00; R's nls: sum 3.9050739624E+00"
B1 = 1.5
B2 = -0.15
B3 = 0.0025
B4 = -0.0015
B5 = 0.00002
FIT (B1, B2, B3, B4, B5), F TO D
D = READ("Lanczos1.dat", 24, 2)
FUNCTION F(X) = B1*EXP(-B2*X) + B3*EXP(-B4*X) + B5*EXP(-B6*X)
"Lanczos1 start 1 (1.2, 0.3, 5.6, 5.5, 6.5, 7.6): certified sum 1.4307867721E-25; R's nls: step factor 0.000488281 reduced below 'minFactor' of 0.000976562"
B1 = 1.2
B2 = 0.3
B3 = 5.6
B4 = 5.5
B5 = 6.5
B6 = 7.6
FIT (B1, B2, B3, B4, B5, B6), F TO D
"Lanczos1 start 2 (0.5, 0.7, 3.6, 4.2, 4, 6.3): certified sum 1.4307867721E-25; R's nls: step factor 0.000488281 reduced below 'minFactor' of 0.000976562"
B1 = 0.5
B2 = 0.7
B3 = 3.6
B4 = 4.2
B5 = 4
B6 = 6.3
FIT (B1, B2, B3, B4, B5, B6), F TO D
D = READ("Lanczos2.dat", 24, 2)
FUNCTION F(X) = B1*EXP(-B2*X) + B3*EXP(-B4*X) + B5*EXP(-B6*X)
"Lanczos2 start 1 (1.2, 0.3, 5.6, 5.5, 6.5, 7.6): certified sum 2.2299428125E-11; R's nls: step factor 0.000488281 reduced below 'minFactor' of 0.000976562"
B1 = 1.2
B2 = 0.3
B3 = 5.6
B4 = 5.5
B5 = 6.5
B6 = 7.6
FIT (B1, B2, B3, B4, B5, B6), F TO D
"Lanczos2 start 2 (0.5, 0.7, 3.6, 4.2, 4, 6.3): certified sum 2.2299428125E-11; R's nls: step factor 0.000488281 reduced below 'minFactor' of 0.000976562"
B1 = 0.5
B2 = 0.7
B3 = 3.6
B4 = 4.2
B5 = 4
B6 = 6.3
FIT (B1, B2, B3, B4, B5, B6), F TO D
D = READ("MGH17.dat", 33, 2)
FUNCTION F(X) = B1 + B2*EXP(-X*B4) + B3*EXP(-X*B5)
"MGH17 start 1 (50, 150, -100, 1, 2): certified sum 5.4648946975E-05; R's nls: singular gradient matrix at initial parameter estimates"
B1 = 50
B2 = 150
B3 = -100
B4 = 1
B5 = 2
FIT (B1, B2, B3, B4, B5), F TO D
"MGH17 start 2 (0.5, 1.5, -1, 0.01, 0.02): certified sum 5.4648946975E-05; R's nls: sum 5.4648946976E-05"
B1 = 0.5
B2 = 1.5
B3 = -1
B4 = 0.01
B5 = 0.02
FIT (B1, B2, B3, B4, B5), F TO D
D = READ("Misra1c.dat", 14, 2)
FUNCTION F(X) = B1 * (1-(1+2*B2*X)^(-.5))
"Misra1c start 1 (500, 0.0001): certified sum 4.0966836971E-02; R's nls: sum 4.0966836971E-02"
B1 = 500
B2 = 0.0001
FIT (B1, B2), F TO D
"Misra1c start 2 (600, 0.0002): certified sum 4.0966836971E-02; R's nls: sum 4.0966836971E-02"
B1 = 600
B2 = 0.0002
FIT (B1, B2), F TO D
D = READ("Misra1d.dat", 14, 2)
FUNCTION F(X) = B1*B2*X*((1+B2*X)^(-1))
"Misra1d start 1 (500, 0.0001): certified sum 5.6419295283E-02; R's nls: sum 5.6419295285E-02"
B1 = 500
B2 = 0.0001
FIT (B1, B2), F TO D
"Misra1d start 2 (450, 0.0003): certified sum 5.6419295283E-02; R's nls: sum 5.6419295283E-02"
B1 = 450
B2 = 0.0003
FIT (B1, B2), F TO D
D = READ("Nelson.dat", 128, 3)
FOR I = 1:128 { D[I,3] = LOG(D[I,3]) }
FUNCTION F(X1, X2) = B1 - B2*X1 * EXP(-B3*X2)
"Nelson start 1 (2, 0.0001, -0.01): certified sum 3.7976833176E+00; R's nls: singular gradient"
B1 = 2
B2 = 0.0001
B3 = -0.01
FIT (B1, B2, B3), F TO D
"Nelson start 2 (2.5, 0.000000005, -0.05): certified sum 3.7976833176E+00; R's nls: sum 3.7976833176E+00"
B1 = 2.5
B2 = 0.000000005
B3 = -0.05
FIT (B1, B2, B3), F TO D
D = READ("Roszman1.dat", 25, 2)
FUNCTION F(X) = B1 - B2*X - ATAN(B3/(X-B4))/PI
"Roszman1 start 1 (0.1, -0.00001, 1000, -100): certified sum 4.9484847331E-04; R's nls: sum 4.9484847331E-04"
B1 = 0.1
B2 = -0.00001
B3 = 1000
B4 = -100
FIT (B1, B2, B3, B4), F TO D
"Roszman1 start 2 (0.2, -0.000005, 1200, -150): certified sum 4.9484847331E-04; R's nls: sum 4.9484847331E-04"
B1 = 0.2
B2 = -0.000005
B3 = 1200
B4 = -150
FIT (B1, B2, B3, B4), F TO D
D = READ("Bennett5.dat", 154, 2)
FUNCTION F(X) = B1*(B2+X)^(-1/B3)
"Bennett5 start 1 (-2000, 50, 0.8): certified sum 5.2404744073E-04; R's nls: sum 5.2404744073E-04"
B1 = -2000
B2 = 50
B3 = 0.8
FIT (B1, B2, B3), F TO D
"Bennett5 start 2 (-1500, 45, 0.85): certified sum 5.2404744073E-04; R's nls: sum 5.2404744074E-04"
B1 = -1500
B2 = 45
B3 = 0.85
FIT (B1, B2, B3), F TO D
D = READ("BoxBOD.dat", 6, 2)
FUNCTION F(X) = B1*(1-EXP(-B2*X))
"BoxBOD start 1 (1, 1): certified sum 1.1680088766E+03; R's nls: Missing value or an infinity produced when evaluating the model"
B1 = 1
B2 = 1
FIT (B1, B2), F TO D
"BoxBOD start 2 (100, 0.75): certified sum 1.1680088766E+03; R's nls: sum 1.1680088766E+03"
B1 = 100
B2 = 0.75
FIT (B1, B2), F TO D
D = READ("Eckerle4.dat", 35, 2)
FUNCTION F(X) = (B1/B2) * EXP(-0.5*((X-B3)/B2)^2)
"Eckerle4 start 1 (1, 10, 500): certified sum 1.4635887487E-03; R's nls: singular gradient"
B1 = 1
B2 = 10
B3 = 500
FIT (B1, B2, B3), F TO D
"Eckerle4 start 2 (1.5, 5, 450): certified sum 1.4635887487E-03; R's nls: sum 1.4635887487E-03"
B1 = 1.5
B2 = 5
B3 = 450
FIT (B1, B2, B3), F TO D
D = READ("MGH09.dat", 11, 2)
FUNCTION F(X) = B1*(X^2+X*B2) / (X^2+X*B3+B4)
"MGH09 start 1 (25, 39, 41.5, 39): certified sum 3.0750560385E-04; R's nls: singular gradient"
B1 = 25
B2 = 39
B3 = 41.5
B4 = 39
FIT (B1, B2, B3, B4), F TO D
"MGH09 start 2 (0.25, 0.39, 0.415, 0.39): certified sum 3.0750560385E-04; R's nls: sum 3.0750560386E-04"
B1 = 0.25
B2 = 0.39
B3 = 0.415
B4 = 0.39
FIT (B1, B2, B3, B4), F TO D
D = READ("MGH10.dat", 16, 2)
FUNCTION F(X) = B1 * EXP(B2/(X+B3))
"MGH10 start 1 (2, 400000, 25000): certified sum 8.7945855171E+01; R's nls: singular gradient"
B1 = 2
B2 = 400000
B3 = 25000
FIT (B1, B2, B3), F TO D
"MGH10 start 2 (0.02, 4000, 250): certified sum 8.7945855171E+01; R's nls: sum 8.7945855171E+01"
B1 = 0.02
B2 = 4000
B3 = 250
FIT (B1, B2, B3), F TO D
D = READ("Rat42.dat", 9, 2)
FUNCTION F(X) = B1 / (1+EXP(B2-B3*X))
"Rat42 start 1 (100, 1, 0.1): certified sum 8.0565229338E+00; R's nls: singular gradient"
B1 = 100
B2 = 1
B3 = 0.1
FIT (B1, B2, B3), F TO D
"Rat42 start 2 (75, 2.5, 0.07): certified sum 8.0565229338E+00; R's nls: sum 8.0565229338E+00"
B1 = 75
B2 = 2.5
B3 = 0.07
FIT (B1, B2, B3), F TO D
D = READ("Rat43.dat", 15, 2)
FUNCTION F(X) = B1 / ((1+EXP(B2-B3*X))^(1/B4))
"Rat43 start 1 (100, 10, 1, 1): certified sum 8.7864049080E+03; R's nls: Missing value or an infinity produced when evaluating the model"
B1 = 100
B2 = 10
B3 = 1
B4 = 1
FIT (B1, B2, B3, B4), F TO D
"Rat43 start 2 (700, 5, 0.75, 1.3): certified sum 8.7864049080E+03; R's nls: sum 8.7864049080E+03"
B1 = 700
B2 = 5
B3 = 0.75
B4 = 1.3
FIT (B1, B2, B3, B4), F TO D
D = READ("Thurber.dat", 37, 2)
FUNCTION F(X) = (B1 + B2*X + B3*X^2 + B4*X^3) / (1 + B5*X + B6*X^2 + B7*X^3)
"Thurber start 1 (1000, 1000, 400, 40, 0.7, 0.3, 0.03): certified sum 5.6427082397E+03; R's nls: sum 5.6427082399E+03"
B1 = 1000
B2 = 1000
B3 = 400
B4 = 40
B5 = 0.7
B6 = 0.3
B7 = 0.03
FIT (B1, B2, B3, B4, B5, B6, B7), F TO D
"Thurber start 2 (1300, 1500, 500, 75, 1, 0.4, 0.05): certified sum 5.6427082397E+03; R's nls: sum 5.6427082400E+03"
B1 = 1300
B2 = 1500
B3 = 500
B4 = 75
B5 = 1
B6 = 0.4
B7 = 0.05
FIT (B1, B2, B3, B4, B5, B6, B7), F TO D
