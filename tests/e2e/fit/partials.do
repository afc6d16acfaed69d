"partial derivatives of FIT by SYMDSW: a refused derivative ends the do-file, so they are typed"
