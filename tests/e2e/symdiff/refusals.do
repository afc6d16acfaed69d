"refusals of symbolic differentiation: each ends the do-file, so they are typed"
