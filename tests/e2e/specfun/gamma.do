"the gamma family: values, poles and the warnings a user sees"
NFORMAT = "-1 16 0 0 2 0"
GAMMA(5)
GAMMA(0.5)^2
GAMMA(-2.5)
GAMMA(0)
GAMMA(-11)
GAMMA(172)
GAMMA(-180)
GAMMA(-1.0000000001)
LOGGAMMA(100)
LOGGAMMA(1)
LOGGAMMA(0)
LOGGAMMA(-1)
DIGAMMA(1)
DIGAMMA(-3)
DIGAMMA(0)
BETA(2, 3)
BETA(0, 1)
"no warnings while WARNSW is 0"
WARNSW = 0
GAMMA(-2)
WARNSW = 1
"GAMMA ON a matrix, one value per element"
NFORMAT = "-1 8 0 0 2 0"
G = GAMMA ON (1:5)
TYPE G
