"a closed block over lines runs"
FOR I = 1:2 {
  TYPE I
}
S = "two
lines"
TYPE "an open quote:"
TYPE "abc
