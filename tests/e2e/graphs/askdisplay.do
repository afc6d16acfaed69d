"An empty DISPLAY in a batch run asks for the device once, answered by a"
"line as an alert is: anything but 1 gives the graphics up, 1 picks the"
"screen; the lines after the answer stay for their own prompts"
DISPLAY = ""
DISPLAY = ""
DRAW C = LIST(1, 2)
VIEW
