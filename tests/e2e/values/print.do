"PRINT writes a listing; APPENDSW keeps what was there"
X = 1.5
M = (1:2)' & (3:4)'
PRINT X, M
APPENDSW = 1
PRINT X IN "second"
PRINT M IN "second"
APPENDSW = 0
"back at the terminal"
X
