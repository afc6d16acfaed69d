"TRAJECTORY takes one to eight operands of any kind and gives back the first: errors are typed"
