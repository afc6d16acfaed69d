"counts and sizes from arguments, bounded before any work: each error ends the do-file, so they are typed"
