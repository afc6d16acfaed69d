"inner starts"
2 3
"not reached in inner"
