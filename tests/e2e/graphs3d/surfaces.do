"3D windows and surfaces typed at the terminal: DRAW and its clauses, listings, messages, blanking, deletion, SAVE and USE"
