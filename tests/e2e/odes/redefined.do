"the stiff method's Jacobian follows a redefined derivative function (it kept the former body's: 280992 steps for 244)"
METHOD = 2
INITIAL Y(0) = 1
FUNCTION Y'T(T) = -Y
R = INTEGRATE(Y'T, 1)
TYPE Y'T'Y
FUNCTION Y'T(T) = -1E4*(Y - COS(T))
TYPE Y'T'Y
ODERPT = 3
R = INTEGRATE(Y'T, LIST(0, 1, 10))
TYPE R
"a fresh function of that body: the same steps and evaluations"
INITIAL Z(0) = 1
FUNCTION Z'T(T) = -1E4*(Z - COS(T))
R = INTEGRATE(Z'T, LIST(0, 1, 10))
TYPE R
ODERPT = 0
"a function that the derivative function calls, redefined: the Jacobian follows it too (it stayed -1)"
INITIAL U(0) = 1
FUNCTION H(S) = 0
FUNCTION U'T(T) = H(T) - U
R = INTEGRATE(U'T, 1)
TYPE U'T'U
FUNCTION H(S) = -1E4*(U - COS(S)) + U
TYPE U'T'U
ODERPT = 3
R = INTEGRATE(U'T, LIST(0, 1, 10))
TYPE R
