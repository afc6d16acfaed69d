"A USE that restores ECHODO changes the echo of do-file lines at once."
TYPE ECHODO
USE "quiet"
TYPE ECHODO
"this line is not echoed"
ECHODO = 3
TYPE "echoed again"
