"warnings do not make a batch run fail"
DELETE NOTHERE
X = 1
