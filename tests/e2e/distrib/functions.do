"distribution functions, densities and quantiles from the language"
"through ON, in the default format"
X = -1:2
GAUSSF ON X
NFORMAT = "-1 12 0 0 2 0"
"the normal takes the variance: mean 100, standard deviation 5"
GAUSSF(110, 100, 25)
GAUSSF(-8)
GAUSSD(0)
GAUSSI(0.975)
GAUSSI(0)
"defaults of their own: scale 1, noncentrality 0, probability 0.5"
GAMMAF(2)
EXPF(1)
CHISQF(3.84145882, 1)
STUTF(2.228, 10)
BINOMD(3)
GEOMD(0)
HGEOMD(3, 10, 50, 20)
"noncentral forms"
CHISQF(100, 2, 100)
STUTF(2, 5, 1)
QFF(2, 3, 7, 1.5)
"refusals warn and give 0, quietly while WARNSW is 0"
GAUSSF(1, 0, -1)
CHISQF(3)
NBINF(3, 1.5)
WARNSW = 0
GAUSSF(1, 0, -1)
WARNSW = 1
"poles and the ends of quantiles"
CHISQD(0, 1)
BETAD(0, 0.5, 2)
CAUCHYI(1)
"discrete quantiles: the least k at which the distribution reaches p"
BINOMI(0.5, 10, 0.3)
GEOMI(0.35, 0.3)
GEOMI(0.5, 0.001)
POISSI(0.5, 4.5)
"pairs: the bivariate normal at its means, with defaults"
GAUSS2F(0, 0, 0, 0, 1, 1, 0.5)
GAUSS2F(1, 1, 0, 0, 1, 1, 0.9)
GAUSS2F(1, 2)
GAUSS2D(0, 0, 0, 0, 4)
TRI2F(0.5, 0.5)
UNI2F(2, 0.5)
LAPLACE2D(1, 0.5, 0, 0, 1, 1, 1.5)
