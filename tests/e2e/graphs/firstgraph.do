"the help's first graph: W comes from the delivered DW.SAV with an x and a y axis along the image's edges, ticked and numbered outside it"
Y = LIST(2, 5, 8.6)
DRAW Y
TITLE TOP, "Data"
TYPE W
"DRAW chose the limits x 1 to 3, y 2 to 9: the axes number their six ticks 1, 1.4 .. 3 and 2, 3.4 .. 9 (labels 0 to 10 of the limits 0 to 10 they were made in)"
WINDOWLIMITS(W)
TYPE W.XAXIS
TYPE W.YAXIS
CURVEDATA(W.YAXIS)
VIEW
"a hand-made axis is numbered outside the image too: x numbers below its points, y numbers left of them"
XAXIS = LIST(0, 10) &' LIST(0, 0) LABEL LIST(0, 10) IN W2
YAXIS = LIST(0, 0) &' LIST(0, 10) LABEL LIST(0, 10) IN W2
TYPE W2.XAXIS
TYPE W2.YAXIS
"PLACE and OFFSET still place them as given"
YAXIS LABEL LIST(0, 10) PLACE (LEFT, BOTTOM) OFFSET (0, 0) IN W2
TYPE W2.YAXIS
