"errors of values and operators: each ends the do-file, so they are typed"
