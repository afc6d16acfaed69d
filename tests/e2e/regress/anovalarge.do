"Analysis of variance of 40,000 cells: the degrees of freedom are counted in full"
"R's aov of the 200 columns: F = 0.005115 on 199 and 39800 d.f., p = 1;"
"with the rows as blocks: F = 0.08992 (treatments), 3316.659 (blocks), 39601 d.f."
B = SHAPE(200, 200, (SIN ON LIST(1:40000)) + LIST(1:40000)/4000)
STATPSW = 0
TYPE ANOVA1ET(B), ANOVA1(B)
STATPSW = 1
A = ANOVA1(B)
A = ANOVA1B(B)
"The binomial test of 40,000 trials names them all; R's binom.test of 20000"
"successes: P(B <= 20000) = 0.5019947"
D = LIST(1:40000) > 20000
TYPE BINOMT(D)
