"Refusals: wrong shapes and empty input, with the built-in's name"
