"PAUSE with a negative time does not wait"
PAUSE -1
PAUSE 0
"done"
