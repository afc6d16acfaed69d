"an error abandons the rest of a long typed line too: it is served in pieces, and the pieces after the error once ran as a statement of their own"
