"Pareto's heavy tails: 1 - (a/x)^c = 0.30816902908106352, 0.96837722339831621, 3.4538776335264333E-9 (mpmath)"
NFORMAT = "-1 17 0 0 2 0"
PARETOF(1E16, 1, 0.01)
PARETOF(1E30, 1, 0.05)
PARETOF(1E15, 1, 1E-10)
"next to the minimum and at twice it, as before: 1.1102230246251565E-17, 0.5"
PARETOF(1 + 2^-52, 1, 0.05)
PARETOF(2, 1, 1)
"a/x below the least normal double (the density, the distribution), (a/x)^c below it, c/x beyond it: 6.3095734448019315E-16, 1.3815509603622659E-7, 4.0491835059625744E-29, 0"
PARETOD(1E10, 1E-310, 0.01)
PARETOF(1E300, 1E-300, 1E-10)
PARETOD(2E-300, 1E-300, 1100)
PARETOD(1E-10, 1E-11, 1E300)
"the quantile a e^t where e^t overflows and the product does not: 1.0000000004550787E200 at the double nearest 1 - 1E-5 (whose 1 - p the quantile magnifies by 1/c); MAXPOS after the report where a e^t overflows"
PARETOI(1 - 1E-5, 1E-300, 0.01)
PARETOI(1 - 1E-5, 1, 0.01)
