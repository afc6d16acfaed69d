"the studentized range: 5% points for 3 means and 10 df, two means as t"
SRANGEI(0.05, 1, 3, 10)
SRANGEF(SRANGEI(0.05, 1, 3, 10), 1, 3, 10)
SRANGEF(2, 1, 2, 7) - (2 * STUTF(2 / SQRT(2), 7) - 1)
"far in the upper tail the probability is 1"
SRANGEF(1000, 1, 3, 3)
"too few degrees of freedom end the statement"
SRANGEF(3, 1, 3, 0.5)
