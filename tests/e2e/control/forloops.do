"FOR over the elements of a matrix, nested, with RETURN ending a loop"
FOR I = 1:3 { TYPE I }
S = 0
FOR I = 1:3 { FOR J = 1:2 { S = S + I*J } }
S
FOR I = 1:10 { IF I > 2 THEN RETURN; TYPE I }
"after the loop"
FOR I = 2 { TYPE I }
X = 5
FOR X = 1:2 { TYPE X }
X
