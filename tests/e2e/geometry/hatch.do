"a unit square hatched by 3 horizontal lines and by 3 lines at 45 degrees"
P = (LIST(0, 1, 1, 0)' & LIST(0, 0, 1, 1)')'
FILL(P, 3)
TYPE NROWS(FILL(P, 3, 45))
"two triangles separated by a marker row; N below 1 means 350 lines"
Q = (LIST(0, 2, 1, MAXPOS, 3, 5, 4)' & LIST(0, 0, 2, 0, 0, 0, 2)')'
TYPE NROWS(FILL(Q, 1)), NROWS(FILL(Q, 0))
"a matrix of three columns is refused"
FILL(LIST(1, 2, 3)')
