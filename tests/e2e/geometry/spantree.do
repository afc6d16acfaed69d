"distances of four objects: d(1,2)=1 d(1,3)=4 d(2,3)=2 d(1,4)=5 d(2,4)=6 d(3,4)=3"
MST(LIST(1, 4, 2, 5, 6, 3))
"all equal: every object joins object 1"
MST(LIST(7, 7, 7))
"the tree drawn: laid out from the root, node 2 (least total distance), then from node 1"
K = MST(LIST(1, 4, 2, 5, 6, 3))
TREECURVE(K)
TREECURVE(K, 1)
"at given coordinates, with the lengths as labels"
X = (LIST(0, 1, 2, 3)' & LIST(0, 1, 0, 1)')'
TREECURVE(K, 0, X, 1)
"laid out, with the lengths as labels: a node matrix of 0 stands for none"
TREECURVE(K, 0, 0, 1)
"a matrix is refused"
MST((LIST(1, 2)' & LIST(3, 4)')')
