"SAVE and RESAVE take objects: an expression, or an IN that names no file, is refused and no file changes"
"(the statements are typed: each error returns to the prompt)"
