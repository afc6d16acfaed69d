"tavoinit.do runs second"
