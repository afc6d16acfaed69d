"an error in a do-file called from another abandons both"
DO INNER
"not reached: the outer do-file was abandoned too"
