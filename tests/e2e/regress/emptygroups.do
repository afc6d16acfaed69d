"A column made only of absent cells is no group: the tests of groups in"
"columns leave it out with a warning. R's warpbreaks by tension: aov's"
"F 7.2061139 (2 and 51 d.f., p 1.7528168E-3), kruskal.test's 10.809265"
"(p 4.4957057E-3), Levene's w 7.3440558 (p 1.5744420E-3)"
L = LIST(26, 30, 54, 25, 70, 52, 51, 26, 67, 27, 14, 29, 19, 29, 31, 41, 20, 44)
M = LIST(18, 21, 29, 17, 12, 18, 35, 30, 36, 42, 26, 19, 16, 39, 28, 21, 39, 29)
H = LIST(36, 21, 24, 18, 10, 43, 28, 15, 26, 20, 21, 24, 17, 13, 15, 15, 16, 28)
B = L &' M &' H &' (L*0 + MAXPOS)
TYPE ANOVA1(B)
STATPSW = 0
TYPE ANOVA1ET(B), KWTEST(B), LEVENET(B)
"columns of zeros with the marker 0, two of them among the groups"
TYPE ANOVA1(L &' (L*0) &' M &' (L*0) &' H, 0)
"a group some of whose cells are absent stays a group (16 values 31; R: F"
"6.5238335 on 3 and 66 d.f., p 6.2298686E-4)"
TYPE ANOVA1(L &' M &' H &' (LIST(1:18) >= 17)*MAXPOS + 31)
"left with one group, the test cannot run"
R = ANOVA1(L &' (L*0), 0)
