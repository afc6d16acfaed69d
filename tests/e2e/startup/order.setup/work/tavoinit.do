"tavoinit.do runs third"
