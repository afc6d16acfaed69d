"distances of four objects: d(1,2)=1 d(1,3)=4 d(2,3)=2 d(1,4)=5 d(2,4)=6 d(3,4)=3"
MST(LIST(1, 4, 2, 5, 6, 3))
"all equal: every object joins object 1"
MST(LIST(7, 7, 7))
"a matrix is refused"
MST((LIST(1, 2)' & LIST(3, 4)')')
