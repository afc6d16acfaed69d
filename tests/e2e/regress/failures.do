"POISREG without a start: carb on wt and hp of mtcars (R's mtcars, copied)"
"gives R's glm fit, where the start at 1 of every parameter lost it"
M = READ("mtcars.dat", 32, 11)
P = POISREG(M COL LIST(6, 4, 11), LIST(1, 1, 2))
TYPE P, SOSQ
"p-values far out keep their digits: sepal length of iris by species"
"(R's iris, copied) has p = 1.67e-31, which 1 - P made 0"
I = READ("iris.dat", 50, 3)
STATPSW = 1
A = ANOVA1(I)
TYPE A
STATPSW = 0
TYPE ANOVA1ET(I), LEVENET(I)
"the binomial test's upper tail: 60 successes in 100 trials at p = 0.1"
B = LIST(1) ^^ 60 & LIST(0) ^^ 40
TYPE BINOMT(B, 0.1)
