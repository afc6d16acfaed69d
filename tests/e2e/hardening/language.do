"statements that once crashed, hung or misread: each error ends the do-file, so they are typed"
