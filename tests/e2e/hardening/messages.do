"messages that say what is wrong and name it: each error ends the do-file, so they are typed"
