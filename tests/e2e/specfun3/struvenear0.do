"Struve functions of orders -1 to 2 next to 0: H1 ~ 2x^2/(3 pi) = 2.1220659078919378E-17 at 1E-8, L1 the same; H_-1 + H_1 = 2/pi; L1(1.088E-4) = 2.5119827880539971E-9"
NFORMAT = "-1 17 0 0 2 0"
STRUVEH(1E-8, 1)
STRUVEL(1E-8, 1)
STRUVEH(1E-8, -1) + STRUVEH(1E-8, 1)
STRUVEL(1.088E-4, 1)
"the derivatives: 8x^2/(15 pi) = 1.2732395447351627E-17, -4x/(3 pi), 4x/(3 pi), 7.0282823126366468E-5, 4.2441318157838756E-301"
STRUVED(1E-8, 2)
STRUVED(1E-8, -1)
STRUVELD(1E-8, -1)
STRUVELD(1.656E-4, 1)
STRUVED(1E-300, 1)
"at 1E-300 H0 = 2x/pi, H1 below the doubles, H'0 = 2/pi"
TYPE STRUVEH(1E-300, 0), STRUVEH(1E-300, 1), STRUVED(1E-300, 0)
"a complex argument next to 0: H1 ~ 2z^2/(3 pi), (5.66E-34, 4.2441E-17)"
STRUVEH(LIST(1E-8, 1E-8)', 1)
