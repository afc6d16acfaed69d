"statements typed at the terminal: each error returns to the prompt"
