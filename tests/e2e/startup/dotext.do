"a do-file named with .DO gets no further extension; one named a.d gets .do"
