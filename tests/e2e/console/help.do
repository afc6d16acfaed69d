"HELP of a scalar built-in ends with what a matrix does with it; in a batch"
"run a line that is no choice is left for its prompt and the help is left"
HELP SQRT
"the first page says how to ask for a topic"
HELP
