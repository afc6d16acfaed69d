"ON takes each function's count of arguments before it pushes the points' coordinates: the real cause at any width of the points"
