"USE of a bare name finds the file that SAVE IN wrote in lower case"
X = 5
SAVE X IN "session1"
DELETE X
USE session1
TYPE X
"SAVE IN a bare name writes it in capitals, and USE finds that too"
SAVE X IN session2
DELETE X
USE session2
TYPE X
"READ of a bare name adds .dat; a string names the file as written"
M = READ(decay, 20, 2)
M
N = READ("decay.dat", 20, 2)
TYPE N
READ("decay", 20, 2)
