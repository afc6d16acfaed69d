"Analysis of variance does not depend on a shift or a scale of the data"
"R's aov of (1, 2, 2, 3, 3, 4) in two columns: F = 1.5, p = 0.287864"
STATPSW = 0
D = SHAPE(3, 2, LIST(1, 2, 2, 3, 3, 4))
TYPE ANOVA1(D), ANOVA1ET(D)
TYPE ANOVA1(D/1000 + 1E5), ANOVA1ET(D/1000 + 1E5)
TYPE ANOVA1(D*1E150), ANOVA1ET(D*1E-150)
"Blocked: R gives p = 0.0075614 for the treatments, 0.0123457 for the blocks"
B = SHAPE(3, 3, LIST(1, 2, 3, 2, 3, 5, 3, 4, 7))
TYPE ANOVA1B(B), ANOVA1B(B/1000 + 1E5), ANOVA1B(B*1E-150), ANOVA1B(B*1E150 - 5E150)
"The tables print the sums of squares about the means: R's 1.4E-5, 1.0667E-5"
"and 1.3333E-6 on 2, 2 and 4 d.f."
STATPSW = 1
A = ANOVA1B(B/1000 + 1E5)
A = ANOVA1(D/1000 + 1E5)
