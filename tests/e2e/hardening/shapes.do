"odd shapes and far points that once crashed, corrupted the heap or took gigabytes: each error ends the do-file, so they are typed"
